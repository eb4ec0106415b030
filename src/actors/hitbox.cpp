/*
 * Turns projectile and vehicle contacts into Damage calls on the parent, whose answer is passed
 * back; without a parent the hit is refused.
 */
#include "actors/hitbox.h"

#include <exception>

#include "actors/actor.h"
#include "actors/hurtable.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"

namespace fp {

float Hitbox::DamageFactorAt(const Vector3& point) const {
  if (!heightBasedMultiplier) return multiplier;
  Vector3 local = transform()->InverseTransformPoint(point);
  // The factor is full up to local x -0.05 and falls to minMultiplier at 0.95. With multiplier 1
  // and minimum 0.5, x = 0.45 gives t = 0.5 and a factor of 0.75.
  float t = Mathf::Clamp(0.95f - local.x, 0.0f, 1.0f);
  return minMultiplier + (multiplier - minMultiplier) * t;
}

bool Hitbox::ProjectileHit(const ProjectileHitInfo& p, const Vector3& point) {
  Hurtable* target = parent.get();
  if (!target) return false;
  try {
    // Only health damage is scaled by the zone; balance damage passes unchanged.
    return target->Damage(p.source, DamageFactorAt(point) * p.damage, p.balanceDamage, false, p.piercing, false, point,
                          p.forward, p.forward * p.impactForce, false);
  } catch (const std::exception& e) {
    Log::Exception(e, "a projectile hit");
  } catch (...) {
    Log::Exception("a projectile hit");
  }
  return false;
}

bool Hitbox::VehicleHit(const VehicleHitInfo& vehicle, const Vector3& point) {
  Hurtable* target = parent.get();
  if (!target) return false;
  // Speed 20 gives 100 damage, halved to 50 for an Actor that is not AI-controlled; the cap is
  // reached at speed 40.
  float damage = Mathf::Clamp(vehicle.velocity.magnitude() * 5.0f, 0.0f, 200.0f);
  if (auto* soldier = dynamic_cast<Actor*>(target); soldier && !soldier->aiControlled) damage *= 0.5f;
  return target->Damage(vehicle.driver, damage, 200.0f, true, false, false, point, vehicle.velocity.normalized(),
                        vehicle.velocity * (vehicle.mass * VEHICLE_HIT_FORCE_FACTOR), false);
}

}  // namespace fp
