#pragma once
// Melee weapons: a shot is a timed swing. The shot runs through the ordinary Weapon::Shoot (fire
// event, ammunition, recoil, echo) but spawns no projectile; `swingTime` later a sphere is swept
// along the user's facing direction and what it meets first decides the hit: an enemy hit zone, a
// friendly one (only the player's swing strikes teammates), a vehicle, or a loose rigid body.
// Vehicles and the other colliders swept block hit zones that lie behind them.
// VornSword adds the player's charge attack: sprinting forward rams soldiers over or skewers one on
// the blade and tosses him away. Airhorn blasts every soldier in a cone instead of sweeping.
#include <array>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/physics/physics_types.h"
#include "engine/render/light.h"
#include "weapons/weapon.h"

namespace fp {

class Hitbox;
class SkinnedMeshRenderer;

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

class Airhorn : public MeleeWeapon {
 public:
  // Only level geometry (layer 0) blocks the blast.
  static constexpr int BLOCK_MASK = 1;

  template <class V>
  void Reflect(V& v) {
    MeleeWeapon::Reflect(v);
    v("dotFov", dotFov);
  }
  void SwingHit() override;

  // Cosine of the cone's half angle.
  float dotFov = 0.7f;
};

class VornSword : public MeleeWeapon {
 public:
  static constexpr float CHARGE_REACH = 2.4f;
  static constexpr float TOSS_FORCE = 600.0f;
  static constexpr float RAM_FORCE = 400.0f;
  static constexpr float TOSS_DAMAGE = 200.0f;
  static constexpr float FORWARD_SPEED = 2.0f;

  template <class V>
  void Reflect(V& v) {
    MeleeWeapon::Reflect(v);
    v("skeweredSoldier", skeweredSoldier);
    v("skeweredSoldierMeshRenderer", skeweredSoldierMeshRenderer);
    v("light", light);
  }

  void Update() override;
  void Unholster() override;
  void Holster() override;

  // The soldier the charge strikes now, or none: the first enemy in the box ahead of the blade,
  // else the first bot of the user's own team there.
  Actor* FindChargeTarget();
  void Ram(Actor* soldier);
  void Skewer(Actor* soldier);
  void Toss();

  Ref<GameObject> skeweredSoldier;
  Ref<SkinnedMeshRenderer> skeweredSoldierMeshRenderer;
  std::shared_ptr<AudioClip> skewerSound, tossSound, ramSound;
  Ref<Light> light;
  TimedAction lightAction{1.5f};
  TimedAction chargeUpAction{0.65f};
  TimedAction skewerShakeAction{0.5f};
  Ref<Actor> skeweredActor;

 private:
  // Whether the soldier's centre lies in the charge box of the frame.
  static bool InChargeBox(const Vector3& local);
};

}  // namespace fp
