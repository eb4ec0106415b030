#include "weapons/secret_weapon_trigger.h"

#include <cmath>

#include "engine/runtime/log.h"

namespace fp {

std::shared_ptr<WeaponEntry> SecretWeaponTrigger::ResolveEntry() const {
  const auto& all = WeaponManager::allWeapons;
  for (auto it = all.rbegin(); it != all.rend(); ++it)
    if (*it && (*it)->name == weaponName) return *it;
  return nullptr;
}

void SecretWeaponTrigger::Give() {
  if (AudioSource* sound = secretSound.get()) sound->Play();
  WeaponManager::UnlockSecretHalloweenWeapon();
  // The unlock is what adds the secret weapon to the catalogue, so the entry is looked up after it.
  entry = ResolveEntry();
  if (!entry) {
    Log::Warning("Secret weapon trigger " + gameObject()->name() + ": no catalogue entry named \"" + weaponName + "\"");
    return;
  }
  Announce(entry, "<color=#ff2222ff>");
}

}  // namespace fp
