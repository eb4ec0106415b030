/*
 * Flips a flag, restarts the cooldown and shows or hides one object to match.
 */
#include "weapons/toggleable_item.h"

#include "engine/object/game_object.h"

namespace fp {

void ToggleableItem::Toggle(bool force) {
  if (!force && !toggleCooldownAction.TrueDone()) return;
  isToggledOn = !isToggledOn;
  // Forced toggles restart the cooldown too, so an unforced one straight after is refused.
  toggleCooldownAction.StartLifetime(cooldown);
  if (isToggledOn)
    ToggleEnable();
  else
    ToggleDisable();
}

void ToggleableItem::ToggleEnable() {
  isToggledOn = true;
  if (GameObject* o = activatedObject.get()) o->SetActive(true);
}

void ToggleableItem::ToggleDisable() {
  isToggledOn = false;
  if (GameObject* o = activatedObject.get()) o->SetActive(false);
}

void ToggleableItem::Drop() {
  // Switched off before the base drop destroys the item.
  if (isToggledOn) ToggleDisable();
  Weapon::Drop();
}

}  // namespace fp
