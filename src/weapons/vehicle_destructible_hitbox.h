#pragma once
#include "engine/object/reflect.h"
#include "weapons/destructible.h"

namespace fp {

class Actor;
class Rigidbody;
class Vehicle;

// A destructible part of a vehicle: damage to it goes to its vehicle, and it breaks as a
// destructible of its own only when it may be destroyed. Its debris leaves with the vehicle's
// velocity.
class VehicleDestructibleHitbox : public Destructible {
 public:
  template <class V>
  void Reflect(V& v) {
    Destructible::Reflect(v);
    v("canBeDestroyed", canBeDestroyed);
    v("propagateDamage", propagateDamage);
  }
  // Finds the vehicle among its parents.
  void Awake() override;
  void Damage(Actor* source, float amount) override;
  void ApplyDebrisForce(Rigidbody& body) override;

  bool canBeDestroyed = false;
  bool propagateDamage = true;
  Ref<Vehicle> vehicle;
};

}  // namespace fp
