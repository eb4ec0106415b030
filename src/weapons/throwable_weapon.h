#pragma once
// Thrown weapons and what they throw. A ThrowableWeapon fires by playing its throw animation,
// whose release calls SpawnThrowable (without an animator the item leaves at once); the next item
// comes from spare at once. The RemoteDetonatorWeapon throws sticky charges and, fired while
// aimed, sets off every charge it has out `detonateDelay` seconds later. A Medipack is a thrown
// pack that heals the soldiers around it every 3 s, each heal shortening its life.
#include <vector>

#include "core/timed_action.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/rigidbody_projectile.h"
#include "weapons/weapon.h"

namespace fp {

class ThrowableWeapon : public Weapon {
 public:
  static const int THROW_PARAMETER_HASH;

  template <class V>
  void Reflect(V& v) {
    Weapon::Reflect(v);
  }

  void Unholster() override;
  bool CanFire() override;
  void Fire(const Vector3& direction, bool useMuzzleDirection) override;
  bool Resupply() override;
  // The throw animation's release: the item leaves along the muzzles' own directions.
  void SpawnThrowable();

  // A throw animation is running.
  bool throwing = false;
};

class RemoteDetonatorWeapon : public ThrowableWeapon {
 public:
  static const int DETONATE_PARAMETER_HASH;

  template <class V>
  void Reflect(V& v) {
    ThrowableWeapon::Reflect(v);
    v("detonateDelay", detonateDelay);
  }

  void Start() override;
  void Update() override;
  void Fire(const Vector3& direction, bool useMuzzleDirection) override;
  // Called by the charges: when they start travelling, and when they detonate.
  void RegisterProjectile(RemoteDetonatedProjectile* charge);
  void DeregisterProjectile(RemoteDetonatedProjectile* charge);

  // Seconds from the detonate command to the explosions.
  float detonateDelay = 0.3f;
  std::vector<Ref<RemoteDetonatedProjectile>> projectiles;
  bool detonationPending = false;
  TimedAction detonateAction;
};

class Medipack : public RigidbodyProjectile {
 public:
  // Seconds between heals, and the heal's reach in metres.
  static constexpr float RESUPPLY_RATE = 3.0f;
  static constexpr float RESUPPLY_RANGE = 6.0f;

  template <class V>
  void Reflect(V& v) {
    RigidbodyProjectile::Reflect(v);
    v("reducedLifetimePerResupply", reducedLifetimePerResupply);
  }

  void OnCreated() override;
  // One round of heals (called by name every RESUPPLY_RATE seconds).
  void Resupply();

  // Seconds the pack's life shortens for each soldier it heals.
  float reducedLifetimePerResupply = 5.0f;
};

}  // namespace fp
