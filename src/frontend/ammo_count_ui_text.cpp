/*
 * Writes one of a weapon's two ammo counts into the text on the same object every frame.
 */
#include "frontend/ammo_count_ui_text.h"

#include <string>

#include "weapons/weapon.h"

namespace fp {

void AmmoCountUiText::Start() {
  text = GetComponent<Text>();
  // A weapon assigned beforehand is kept; the parents are searched only as a fallback.
  if (!weapon) weapon = GetComponentInParent<Weapon>();
}

void AmmoCountUiText::LateUpdate() {
  Weapon* w = weapon.get();
  Text* t = text.get();
  if (w && t) t->SetText(std::to_string(spareAmmo ? w->spareAmmo : w->ammo));
}

}  // namespace fp
