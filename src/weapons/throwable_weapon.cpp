/*
 * Fire only starts the throw and raises throwing, which keeps CanFire false until SpawnThrowable
 * shoots the item, clears the flag and reloads.
 */
#include "weapons/throwable_weapon.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

const int ThrowableWeapon::THROW_PARAMETER_HASH = StringToHash("throw");

void ThrowableWeapon::Unholster() {
  Weapon::Unholster();
  // A throw cut short by holstering would otherwise leave the weapon unable to fire.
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
  // While fire is still held the latch stays set after the release.
  if (!holdingFire) singleFireLatch = false;
  InstantlyReload();
}

bool ThrowableWeapon::Resupply() {
  // Read before the base call, which may change the counts.
  const bool hadAny = ammo > 0 || HasSpareAmmo();
  if (!Weapon::Resupply()) return false;
  InstantlyReload();
  // The new item shows when the last one had been thrown.
  if (!hadAny && unholstered) Unholster();
  return true;
}

}  // namespace fp
