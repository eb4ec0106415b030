/*
 * Adds a second use to a throwable: firing while aiming sets off the registered charges after a
 * short delay. Fire only starts the timer; Update waits for it and then detonates the list, which
 * charges join at launch and leave as they go off.
 */
#include "weapons/remote_detonator_weapon.h"

namespace fp {

const int RemoteDetonatorWeapon::DETONATE_PARAMETER_HASH = StringToHash("detonate");

void RemoteDetonatorWeapon::Start() {
  ThrowableWeapon::Start();
  detonateAction = TimedAction(detonateDelay);
}

void RemoteDetonatorWeapon::Fire(const Vector3& direction, bool useMuzzleDirection) {
  // Without aim, or while the weapon is not ready, the press is left to the base weapon.
  if (!aiming || singleFireLatch || CoolingDown() || reloading || !unholstered) {
    ThrowableWeapon::Fire(direction, useMuzzleDirection);
    return;
  }
  if (AnimatorLive()) animator->SetTrigger(DETONATE_PARAMETER_HASH);
  singleFireLatch = true;
  // A press during the delay does not restart it.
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
  // Entries whose charge no longer exists are dropped in the same pass.
  std::erase_if(projectiles, [charge](const Ref<RemoteDetonatedProjectile>& r) { return r.get() == charge || !r; });
}

}  // namespace fp
