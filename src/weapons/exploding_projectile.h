#pragma once
// A projectile that explodes where its flight ends on a hit or where it meets the water surface.
// The blast itself is the actor registry's (ActorManager::Explode); this class hands it the blast
// record and puts on its own show: the body hidden, the trail stopped, the impact particles, the
// sound and an object switched on by the blast. A copy goes back to its pool `smokeTime` + 5 s
// after its blast; a flight that expires or misses ends at once without one.
#include <vector>

#include "actors/explosion_configuration.h"
#include "engine/audio/audio_source.h"
#include "engine/math/animation_curve.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "weapons/projectile.h"

namespace fp {

class ExplodingProjectile : public Projectile {
 public:
  using ExplosionConfiguration = fp::ExplosionConfiguration;

  // Metres off the hit surface along its normal where the blast goes off.
  static constexpr float EXPLOSION_SOURCE_NORMAL_OFFSET = 0.3f;
  // Height above the projectile at which the water test starts.
  static constexpr float EXPLOSION_WATER_DEPTH = 1.5f;
  // An AI shot that explodes before flying this far spares its own side.
  static constexpr float AI_MISFIRE_TRAVEL_DISTANCE_THRESHOLD = 5.0f;
  // Seconds between the end of the smoke and the return to the pool.
  static constexpr float CLEANUP_TIME = 5.0f;
  // Layers that muffle the blast's sound on its way to the camera (0, 12 and 23).
  static constexpr int SOUND_BLOCKING_MASK = 8392705;

  template <class V>
  void Reflect(V& v) {
    Projectile::Reflect(v);
    v("explosionConfiguration", explosionConfiguration);
    v("smokeTime", smokeTime);
    v("renderers", renderers);
    v("trailParticles", trailParticles);
    v("impactParticles", impactParticles);
    v("activateOnExplosion", activateOnExplosion);
    v("deactivateAgainTime", deactivateAgainTime);
    v("explodeAtWaterSurface", explodeAtWaterSurface);
  }

  ArmorRating DefaultArmorRating() const override { return ArmorRating::HeavyArms; }
  void OnCreated() override;
  void StartTravelling() override;
  bool MoveAndCollide(const Vector3& delta) override;
  HitResult HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) override;
  // With false (expiry, miss) the copy ends at once; with true the blast's delayed calls end it.
  void Cleanup(bool hit) override;
  // Moves the projectile to the point and blasts with the world's up direction as the normal.
  virtual bool ExplodeAtPoint(const Vector3& point);
  // The blast; true when the registry reports that anything was hurt.
  virtual bool Explode(const Vector3& point, const Vector3& normal);

  // Routes a blast's sound to the combat mixer group for its distance from the point to the main
  // camera, muffled when level, vehicles or vision occluders lie between them.
  static void RouteBlastSound(AudioSource* sound, const Vector3& point);

  // Delayed steps (called by name).
  void Deactivate();
  void StopSmoke();
  void CleanupDelayed();

  ExplosionConfiguration explosionConfiguration;
  float smokeTime = 8.0f;
  std::vector<Ref<Renderer>> renderers;
  Ref<ParticleSystem> trailParticles;
  Ref<ParticleSystem> impactParticles;
  Ref<GameObject> activateOnExplosion;
  float deactivateAgainTime = -1.0f;
  bool explodeAtWaterSurface = true;
  Ref<AudioSource> audioSource;
};

}  // namespace fp
