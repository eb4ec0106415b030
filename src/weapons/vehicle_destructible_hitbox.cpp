/*
 * Passes damage to the vehicle, to its own destructible part, to both or to neither, as two
 * independent flags decide.
 */
#include "weapons/vehicle_destructible_hitbox.h"

#include "engine/physics/rigidbody.h"
#include "vehicles/vehicle.h"

namespace fp {

void VehicleDestructibleHitbox::Awake() { vehicle = GetComponentInParent<Vehicle>(); }

void VehicleDestructibleHitbox::Damage(Actor* source, float amount) {
  if (propagateDamage)
    if (Vehicle* v = vehicle.get()) v->Damage(source, amount);
  if (canBeDestroyed) Destructible::Damage(source, amount);
}

void VehicleDestructibleHitbox::ApplyDebrisForce(Rigidbody& body) {
  // SetVelocity replaces the body's velocity, so it runs before the base class has its turn.
  if (Vehicle* v = vehicle.get())
    if (Rigidbody* own = v->rigidbody.get()) body.SetVelocity(own->velocity());
  Destructible::ApplyDebrisForce(body);
}

}  // namespace fp
