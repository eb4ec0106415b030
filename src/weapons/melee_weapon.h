#pragma once
// Melee weapons: a shot is a timed swing. The shot runs through the ordinary Weapon::Shoot (fire
// event, ammunition, recoil, echo) but spawns no projectile; `swingTime` later a sphere is swept
// along the user's facing direction and what it meets first decides the hit: an enemy hit zone, a
// friendly one (only the player's swing strikes teammates), a vehicle, or a loose rigid body.
// Vehicles and the other colliders swept block hit zones that lie behind them.
#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/physics/physics_types.h"
#include "weapons/weapon.h"

namespace fp {

class Hitbox;

class MeleeWeapon : public Weapon {
 public:
  // Layers 8, 10, 12 and 16: the three hit-zone layers and the vehicle layer.
  static constexpr int LAYER_MASK = 70912;
  static constexpr int HIT_BUFFER_SIZE = 64;
  static constexpr int VEHICLE_LAYER = 12;

  // One sweep hit on a hit zone.
  struct RaycastHitHitbox {
    RaycastHit hitInfo;
    Hitbox* hitbox = nullptr;
  };
  // The four nearest results of a sweep, by kind; an empty one has the largest distance.
  struct SweepResult {
    RaycastHit closestOther;
    RaycastHitHitbox closestEnemyHitbox;
    RaycastHitHitbox closestFriendlyHitbox;
    RaycastHit closestVehicle;
  };

  template <class V>
  void Reflect(V& v) {
    Weapon::Reflect(v);
    v("radius", radius);
    v("range", range);
    v("swingTime", swingTime);
    v("damage", damage);
    v("balanceDamage", balanceDamage);
    v("force", force);
  }

  // ---- Overrides ----
  void SetupTeammateDangerRange(Projectile* projectile) override;
  bool Shoot(const Vector3& direction, bool useMuzzleDirection) override;
  using Weapon::Shoot;
  Transform* CurrentMuzzle() override { return transform(); }
  Projectile* SpawnProjectile(const Vector3& direction, const Vector3& origin) override;
  bool IsMeleeWeapon() const override { return true; }

  // ---- Added operations ----
  // The hit test and its effects.
  virtual void SwingHit();
  // What a hit on the vehicle layer does (a push here).
  virtual void HitVehicle(const Vector3& direction, const RaycastHit& hit);

  // Sweeps the sphere and keeps the nearest hit of each kind; the user's own hit zones are skipped.
  SweepResult SphereCast(const Ray& ray, float maxDistance, int layerMask);
  static const RaycastHit& Closest(const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance ? a : b; }
  static const RaycastHitHitbox& Closest(const RaycastHitHitbox& a, const RaycastHitHitbox& b) {
    return a.hitInfo.distance < b.hitInfo.distance ? a : b;
  }

  float radius = 0.4f;
  float range = 2.0f;
  float swingTime = 0.15f;
  float damage = 55.0f;
  float balanceDamage = 150.0f;
  float force = 100.0f;
  // Played once on the weapon's audio source when a hit zone is struck (handed over by code).
  std::shared_ptr<AudioClip> hitSound;

 protected:
  // The user's facing direction (the weapon's forward without a controller).
  Vector3 SwingDirection();
  // Strikes the zone's owner; true when the damage was applied.
  bool HitHitbox(const RaycastHitHitbox& hit, const Vector3& direction);
  void Push(const RaycastHit& hit, const Vector3& direction) const;
  void PlayOnce(const std::shared_ptr<AudioClip>& clip);
  // The sweep buffer shared by every melee weapon.
  static std::array<RaycastHit, HIT_BUFFER_SIZE>& HitBuffer();
};

}  // namespace fp
