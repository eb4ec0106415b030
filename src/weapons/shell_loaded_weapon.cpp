#include "weapons/shell_loaded_weapon.h"

#include <exception>
#include <stdexcept>

namespace fp {

void ShellLoadedWeapon::Reload(bool overrideHolstered) {
  if ((!unholstered && !overrideHolstered) || reloading) return;
  if (AnimatorLive()) {
    // The animation loads shell by shell (LoadShell) and ends the reload itself.
    animator->ResetTrigger("reloadDone");
    Weapon::Reload(false);
    CancelInvoke("ReloadDone");
    return;
  }
  // Without an animation the whole reload takes the time of the missing shells, in one step.
  configuration.reloadTime = aiReloadTimePerShell * static_cast<float>(configuration.ammo - ammo);
  Weapon::Reload(false);
}

void ShellLoadedWeapon::LoadShell() {
  ammo += 1;
  TakeSpareAmmo(1);
  OnAmmoChanged();
  if (ammo < configuration.ammo && HasSpareAmmo()) return;
  if (AnimatorLive()) animator->SetTrigger("reloadDone");
  Invoke("ReloadDone", configuration.reloadTime);
}

}  // namespace fp
