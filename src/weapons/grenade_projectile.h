#pragma once
// The hand grenade: a Projectile with its own flight. It bounces off level geometry, vehicles and
// penetrable surfaces with a spin, warns the bots that face it 2 s before its fuse ends, and
// explodes when the fuse ends (or, for a ground-detonated grenade, at the first bounce after the
// fuse once it is nearly still). It is made per throw and destroyed `cleanupTime` after its blast;
// it registers no flight with the actor registry.
#include <vector>

#include "engine/render/renderer.h"
#include "weapons/exploding_projectile.h"

namespace fp {

class GrenadeProjectile : public Projectile {
 public:
  // Layers 0, 12 and 21.
  static constexpr int LAYER_MASK = 2101249;
  static constexpr float ROTATION_SPEED_MAGNITUDE = 400.0f;
  // The least flee radius.
  static constexpr float MAX_FLEE_RANGE = 10.0f;
  static constexpr float FLEE_BEFORE_FUSE_TIME = 2.0f;
  // Below this speed a thrown grenade is slow enough for the bots to flee it.
  static constexpr float FLEE_SPEED = 2.0f;
  static constexpr float FLEE_RECHECK_TIME = 0.2f;

  template <class V>
  void Reflect(V& v) {
    Projectile::Reflect(v);
    v("explosionConfiguration", explosionConfiguration);
    v("renderers", renderers);
    v("activateOnExplosion", activateOnExplosion);
    v("deactivateAgainTime", deactivateAgainTime);
    v("radius", radius);
    v("bounciness", bounciness);
    v("bounceDrag", bounceDrag);
    v("cleanupTime", cleanupTime);
    v("onlyDetonateOnGround", onlyDetonateOnGround);
    v("groundDetonationSpeedThreshold", groundDetonationSpeedThreshold);
  }

  ArmorRating DefaultArmorRating() const override { return ArmorRating::AntiTank; }
  void OnCreated() override;
  void StartTravelling() override;
  void FrameStep() override;

  virtual void ArmGround() { groundDetonationArmed = true; }
  virtual void Explode();
  // Delayed steps (called by name).
  void Flee();
  void Deactivate();
  void CleanupObject();

  ExplodingProjectile::ExplosionConfiguration explosionConfiguration;
  std::vector<Ref<Renderer>> renderers;
  Ref<GameObject> activateOnExplosion;
  float deactivateAgainTime = -1.0f;
  float radius = 0.1f;
  float bounciness = 0.5f;
  float bounceDrag = 0.2f;
  float cleanupTime = 10.0f;
  bool onlyDetonateOnGround = false;
  float groundDetonationSpeedThreshold = 0.1f;
  Vector3 rotationAxis;
  float angularSpeed = 0.0f;
  float detonationTime = 0.0f;
  bool groundDetonationArmed = false;
  bool exploded = false;
};

}  // namespace fp
