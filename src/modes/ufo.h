#pragma once
// The hostile flying saucer of the coastline map's hidden event. It roams over the level's
// navigation volumes, fires bursts at the nearest living soldier from its turret, and now and then
// runs a 13 s tractor beam that knocks soldiers within 35 m (horizontally) over and draws them and
// vehicles up towards it. One hit of the anti-UFO projectile explodes it; it is removed 6 s later.
#include <memory>
#include <string>
#include <vector>

#include "core/timed_action.h"
#include "engine/audio/audio_clip.h"
#include "engine/math/bounds.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class AudioSource;
class Material;
class ParticleSystem;
class Renderer;
class Rigidbody;
class Transform;

class Ufo : public MonoBehaviour {
 public:
  static constexpr float BEAM_RANGE = 35.0f;
  static constexpr float BEAM_START_RANGE = 20.0f;
  static constexpr float TARGET_RANGE = 1000.0f;
  static constexpr float ACTOR_PULL = 90.0f;
  static constexpr float VEHICLE_PULL = 50.0f;
  // Layers 0 and 22: the ground the UFO keeps its height over.
  static constexpr int GROUND_MASK = (1 << 0) | (1 << 22);
  static constexpr const char* EXPLOSION_ANIMATION = "Ufo Explosion";

  // The roam box from the level's PathfindingBox volumes, the first wander target, the glow material.
  void Start() override;
  void Update() override;
  // The tractor beam, each physics step while it runs (also after death).
  void FixedUpdate() override;
  // One hit: with health left the damage particles play, else the UFO explodes. Ignored when dead.
  void Damage();
  bool BeamRunning() const { return !tractorBeamAction.TrueDone(); }

  Ref<Transform> turret, muzzle;
  Ref<GameObject> projectilePrefab;
  Ref<GameObject> tractorBeamEffect;
  std::vector<Ref<GameObject>> deactivateOnDeath;
  Ref<ParticleSystem> muzzleFlash;
  Ref<AudioSource> fireSound;
  Ref<ParticleSystem> damageParticles, explosionParticles;
  Bounds roamBounds;
  Vector3 wanderTarget;
  TimedAction wanderAction{2.0f};
  TimedAction shotCooldownAction{0.3f};
  TimedAction burstPauseAction{1.4f};
  TimedAction tractorBeamAction{13.0f};
  TimedAction tractorBeamCooldownAction{25.0f};
  int shotsLeftInBurst = 0;
  Vector3 wanderDrift;
  int health = 1;
  bool dead = false;
  bool shookScreen = false;
  TimedAction dyingAction{6.0f};
  TimedAction explosionShakeAction{3.0f};
  std::shared_ptr<AudioClip> explosionClip;
  Ref<Renderer> explosionRenderer;
  std::shared_ptr<Material> explosionMaterial;

  template <class V>
  void Reflect(V& v) {
    v("turret", turret);
    v("muzzle", muzzle);
    v("projectilePrefab", projectilePrefab);
    v("tractorBeamEffect", tractorBeamEffect);
    v("deactivateOnDeath", deactivateOnDeath);
    v("muzzleFlash", muzzleFlash);
    v("fireSound", fireSound);
    v("damageParticles", damageParticles);
    v("explosionParticles", explosionParticles);
    v("health", health);
    ReflectProperty(v, "explosionClip", explosionClip ? explosionClip->name : std::string(),
                    [this](const std::string& name) { SetExplosionClip(name); });
    v("explosionRenderer", explosionRenderer);
  }

 private:
  void SetExplosionClip(const std::string& name);
  void PickWanderTarget();
  void Move();
  void UpdateTurret();
  void ApplyTractorBeam();
  void PullTowards(Rigidbody* body, float strength);
  void FireProjectile();
  void Explode();
};

}  // namespace fp
