/*
 * Feeds a catalogue entry to the loadout interface: Show turns four of its whole-number statistics
 * into bar fills, and SpriteOf follows entry, template and Weapon to the picture, giving none as
 * soon as a link is absent.
 */
#include "weapons/weapon_info.h"

#include <exception>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "weapons/weapon_manager.h"

namespace fp {

void WeaponInfo::Show(const WeaponEntry* entry) {
  auto fill = [](Image* img, int value) {
    // The cast comes before the division, as whole-number division would turn 0 to 99 into 0; a
    // value of 45 fills 0.45 of the bar.
    if (img) img->SetFillAmount(static_cast<float>(value) / 100.0f);
  };
  fill(attackImage.get(), entry ? entry->attackValue : 0);
  fill(shootSpeedImage.get(), entry ? entry->shootSpeedValue : 0);
  fill(reloadTimeImage.get(), entry ? entry->reloadTimeValue : 0);
  fill(spareAmmoImage.get(), entry ? entry->spareAmmoValue : 0);
}

std::shared_ptr<Sprite> WeaponInfo::SpriteOf(const WeaponEntry* entry) {
  GameObject* t = entry ? entry->prefab.get() : nullptr;
  Weapon* w = t ? t->GetComponent<Weapon>() : nullptr;
  return w ? w->uiSprite : nullptr;
}

}  // namespace fp
