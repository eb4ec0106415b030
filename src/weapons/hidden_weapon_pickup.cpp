/*
 * Registers, announces and reveals the pickup's weapon entry. With no entry set, the sound still
 * plays, but only a warning is logged.
 */
#include "weapons/hidden_weapon_pickup.h"

#include <cmath>

#include "engine/runtime/log.h"

namespace fp {

void HiddenWeaponPickup::Give() {
  if (AudioSource* sound = secretSound.get()) sound->Play();
  if (!entry) {
    Log::Warning("Hidden weapon pickup " + gameObject()->name() + " has no weapon entry");
    return;
  }
  WeaponManager::AddWeaponEntry(entry);
  Announce(entry, "<color=#2299ffff>");
  entry->hidden = false;
}

}  // namespace fp
