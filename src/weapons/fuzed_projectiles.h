#pragma once
// The exploding projectiles with a fuze or a flight of their own:
// - RemoteDetonatedProjectile, the sticky charge: it sticks to what it hits (no hit zones, no
//   first-person models) and explodes once when its detonator, its self-timer or the water sets it
//   off; TimedDetonation is the optional self-timer beside it.
// - ProximityFuzeProjectile: explodes at the closest point of its path to an allowed vehicle or a
//   soldier that passes within `detonationDistance`, once it is armed, or on its own after
//   `autoExplodeDistance` metres.
// - Rocket: a pooled exploding projectile whose light burns while it flies.
// - RigidbodyProjectile: a projectile the physics engine flies, destroyed when its lifetime ends.
#include <vector>

#include "actors/actor_stance.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "weapons/exploding_projectile.h"

namespace fp {

class Vehicle;

class RemoteDetonatorWeapon;

class RemoteDetonatedProjectile : public ExplodingProjectile {
 public:
  // Every layer but 2, 8, 9, 10, 11, 15, 16, 18, 22 and 23.
  static constexpr int STICK_HIT_MASK = -12947205;
  // Metres along the charge's forward direction where its blast goes off.
  static constexpr float DETONATION_OFFSET = 0.3f;

  template <class V>
  void Reflect(V& v) {
    ExplodingProjectile::Reflect(v);
    v("stickRotationOffset", stickRotationOffset);
  }

  void StartTravelling() override;
  bool CanDealImpactDamage() const override { return false; }
  // The charge's own blast operation does nothing: only Detonate sets it off.
  bool Explode(const Vector3& point, const Vector3& normal) override;
  bool ExplodeAtPoint(const Vector3& point) override;
  HitResult HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) override;
  float Damage() const override { return configuration.damage; }
  float BalanceDamage() const override { return configuration.balanceDamage; }

  // Sets the charge off; only the first call counts.
  void Detonate();
  void Stick(const RaycastHit& hit);

  Vector3 stickRotationOffset;
  bool isDetonated = false;
  Ref<Vehicle> attachedVehicle;

 private:
  RemoteDetonatorWeapon* Detonator() const;
};

class TimedDetonation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("delay", delay);
  }
  void Update() override;
  void OnDisable() override;

  float delay = 30.0f;
  Ref<RemoteDetonatedProjectile> charge;
  TimedAction timer;

 private:
  bool started_ = false;
};

class ProximityFuzeProjectile : public ExplodingProjectile {
 public:
  template <class V>
  void Reflect(V& v) {
    ExplodingProjectile::Reflect(v);
    v("detonationDistance", detonationDistance);
    v("distanceWobbleGain", distanceWobbleGain);
    v("armDistance", armDistance);
    v("autoExplodeDistance", autoExplodeDistance);
    v("allowAllTargets", allowAllTargets);
    v("allowedTargetTypes", allowedTargetTypes);
  }

  void OnCreated() override;
  void FrameStep() override;
  // The proximity test against one point; true when it fired (and the shell exploded).
  bool ProximityTest(const Vector3& target);

  float detonationDistance = 15.0f;
  float distanceWobbleGain = 1.0f;
  float armDistance = 10.0f;
  float autoExplodeDistance = 300.0f;
  bool allowAllTargets = false;
  std::vector<ActorTargetType> allowedTargetTypes;
  bool useInfantryTrigger = false;

 private:
  // Explodes at the point with the flight direction as the normal, after moving the shell along
  // its flight by a random share of `spread`; the hit marker for the player's shot.
  void FuzeExplode(const Vector3& point, float spread);
};

class Rocket : public ExplodingProjectile {
 public:
  template <class V>
  void Reflect(V& v) {
    ExplodingProjectile::Reflect(v);
  }
  ArmorRating DefaultArmorRating() const override { return ArmorRating::AntiTank; }
  void OnCreated() override;
  void StartTravelling() override;
  HitResult HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) override;

  Ref<Light> light;
};

class RigidbodyProjectile : public Projectile {
 public:
  template <class V>
  void Reflect(V& v) {
    Projectile::Reflect(v);
  }
  // Sets the body moving (in place of the projectile's creation step).
  void OnCreated() override;
  // Destroys the object once its lifetime (from the launch) has passed.
  void FrameStep() override;
};

}  // namespace fp
