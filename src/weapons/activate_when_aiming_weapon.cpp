/*
 * Switches an object on while its weapon is unholstered and aiming, or off if inverted; a missing
 * weapon is thrown and caught here, so it is reported on every call.
 */
#include "weapons/activate_when_aiming_weapon.h"

#include <exception>
#include <stdexcept>

#include "engine/object/game_object.h"
#include "mods/mod_manager.h"

namespace fp {

void ActivateWhenAimingWeapon::LateUpdate() {
  try {
    Weapon* w = weapon.get();
    if (!w) throw std::runtime_error("ActivateWhenAimingWeapon has no weapon");
    const bool aimed = w->unholstered && w->aiming;
    if (GameObject* o = objectToActivate.get()) o->SetActive(aimed != invertActivation);
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

}  // namespace fp
