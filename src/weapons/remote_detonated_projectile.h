#pragma once
// RemoteDetonatedProjectile, the sticky charge: it sticks to what it hits (no hit zones, no
// first-person models) and explodes once when its detonator, its self-timer or the water sets it
// off; TimedDetonation is the optional self-timer beside it.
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

}  // namespace fp
