#pragma once
// A hit zone: a collider's component that says which damageable object a hit on the collider
// belongs to and how strongly it counts. Projectiles and vehicles that run into a collider on a
// hit-zone layer look for it and hand it the hit, which becomes one damage call on the parent.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Actor;
class Hurtable;

class Hitbox : public MonoBehaviour {
 public:
  static constexpr int LAYER = 8;
  static constexpr int RAGDOLL_LAYER = 10;
  static constexpr int SEATED_LAYER = 16;
  static constexpr float VEHICLE_HIT_FORCE_FACTOR = 0.01f;

  template <class V>
  void Reflect(V& v) {
    v("parent", parent);
    v("multiplier", multiplier);
    v("heightBasedMultiplier", heightBasedMultiplier);
    v("minMultiplier", minMultiplier);
  }

  static bool IsHitboxLayer(int layer) { return layer == LAYER || layer == RAGDOLL_LAYER || layer == SEATED_LAYER; }

  // What one projectile hit hands over; the projectile fills it from itself and its configuration.
  struct ProjectileHitInfo {
    Actor* source = nullptr;
    float damage = 0.0f;
    float balanceDamage = 0.0f;
    bool piercing = false;
    Vector3 forward;
    float impactForce = 0.0f;
  };
  // What one vehicle contact hands over.
  struct VehicleHitInfo {
    Actor* driver = nullptr;
    Vector3 velocity;
    float mass = 0.0f;
  };

  // The health-damage factor of a projectile hit at a world point.
  float DamageFactorAt(const Vector3& point) const;
  // One damage call on the parent; false when it refused the hit or raised an exception.
  bool ProjectileHit(const ProjectileHitInfo& projectile, const Vector3& point);
  bool VehicleHit(const VehicleHitInfo& vehicle, const Vector3& point);

  Ref<Hurtable> parent;
  float multiplier = 1.0f;
  bool heightBasedMultiplier = false;
  float minMultiplier = 0.5f;
};

}  // namespace fp
