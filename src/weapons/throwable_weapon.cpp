#include "weapons/throwable_weapon.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/anim/animator.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

const int ThrowableWeapon::THROW_PARAMETER_HASH = StringToHash("throw");
const int RemoteDetonatorWeapon::DETONATE_PARAMETER_HASH = StringToHash("detonate");

// ---- ThrowableWeapon -----------------------------------------------------------------------------

void ThrowableWeapon::Unholster() {
  Weapon::Unholster();
  throwing = false;
  if (HasMagazine() && ammo <= 0) InstantlyReload();
}

bool ThrowableWeapon::CanFire() { return !throwing && Weapon::CanFire(); }

void ThrowableWeapon::Fire(const Vector3& direction, bool useMuzzleDirection) {
  if (CanFire()) {
    lastFireTime = Time::time();
    if (AnimatorLive()) {
      animator->SetTrigger(THROW_PARAMETER_HASH);
      singleFireLatch = true;
      throwing = true;
    } else {
      Shoot(direction, useMuzzleDirection);
    }
  }
  holdingFire = true;
}

void ThrowableWeapon::SpawnThrowable() {
  Shoot(CurrentMuzzle()->forward(), true);
  throwing = false;
  if (!holdingFire) singleFireLatch = false;
  InstantlyReload();
}

bool ThrowableWeapon::Resupply() {
  const bool hadAny = ammo > 0 || HasSpareAmmo();
  if (!Weapon::Resupply()) return false;
  InstantlyReload();
  // The new item shows when the last one had been thrown.
  if (!hadAny && unholstered) Unholster();
  return true;
}

// ---- RemoteDetonatorWeapon -------------------------------------------------------------------------

void RemoteDetonatorWeapon::Start() {
  ThrowableWeapon::Start();
  detonateAction = TimedAction(detonateDelay);
}

void RemoteDetonatorWeapon::Fire(const Vector3& direction, bool useMuzzleDirection) {
  if (!aiming || singleFireLatch || CoolingDown() || reloading || !unholstered) {
    ThrowableWeapon::Fire(direction, useMuzzleDirection);
    return;
  }
  if (AnimatorLive()) animator->SetTrigger(DETONATE_PARAMETER_HASH);
  singleFireLatch = true;
  if (!detonationPending) {
    detonationPending = true;
    detonateAction.Start();
  }
}

void RemoteDetonatorWeapon::Update() {
  ThrowableWeapon::Update();
  if (!detonationPending || !detonateAction.TrueDone()) return;
  // Each charge deregisters itself as it goes off, so the list is walked from a copy.
  const std::vector<Ref<RemoteDetonatedProjectile>> charges = projectiles;
  for (const Ref<RemoteDetonatedProjectile>& charge : charges)
    if (RemoteDetonatedProjectile* c = charge.get()) c->Detonate();
  projectiles.clear();
  detonationPending = false;
}

void RemoteDetonatorWeapon::RegisterProjectile(RemoteDetonatedProjectile* charge) { projectiles.emplace_back(charge); }

void RemoteDetonatorWeapon::DeregisterProjectile(RemoteDetonatedProjectile* charge) {
  std::erase_if(projectiles, [charge](const Ref<RemoteDetonatedProjectile>& r) { return r.get() == charge || !r; });
}

// ---- Medipack ---------------------------------------------------------------------------------------

void Medipack::OnCreated() {
  RigidbodyProjectile::OnCreated();
  RegisterInvokable("Resupply", [this] { Resupply(); });
  InvokeRepeating("Resupply", RESUPPLY_RATE, RESUPPLY_RATE);
}

void Medipack::Resupply() {
  for (Actor* actor : ActorManager::AliveActorsInRange(transform()->position(), RESUPPLY_RANGE))
    if (actor->ResupplyHealth()) expireTime -= reducedLifetimePerResupply;
}

}  // namespace fp
