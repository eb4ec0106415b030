/*
 * Ties a button to a position in the actor's weapon list and mirrors that weapon's icon and
 * ammunition. Bind fixes the entry and index, Refresh relies on them for later updates, and
 * OnClickThis sends the index back to the bag, which performs the switch.
 */
#include "frontend/in_game_weapon_ui_item.h"

#include <string>

#include "engine/runtime/log.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "frontend/in_game_weapon_bag_ui.h"
#include "weapons/weapon.h"

namespace fp {

namespace {
void SetObjectText(GameObject* go, const std::string& s) {
  if (Text* t = go ? go->GetComponent<Text>() : nullptr) t->SetText(s);
}
}  // namespace

void InGameWeaponUIItem::Awake() {
  if (Button* button = GetComponent<Button>()) {
    Ref<InGameWeaponUIItem> self(this);
    // The item is looked up again at click time, so a click does nothing once the Ref is empty.
    button->onClick.AddListener([self] {
      if (InGameWeaponUIItem* item = self.get()) item->OnClickThis();
    });
  }
}

void InGameWeaponUIItem::SetActive(bool active) {
  GameObject* mark = selected.get();
  if (!mark) return;
  mark->SetActive(active);
  if (active)
    if (Image* i = icon ? icon->GetComponent<Image>() : nullptr) i->SetColor(Color::white());
}

void InGameWeaponUIItem::UpdateAmmo(int loaded, int spare) {
  SetObjectText(currentText.get(), loaded == -1 ? std::string() : std::to_string(loaded));
  // 30 loaded and 90 spare read "30" and "/90"; a spare value such as -3 matches no branch and
  // leaves the old text.
  if (spare >= 0) {
    std::string text = "/";
    text += std::to_string(spare);
    SetObjectText(spareText.get(), text);
  } else if (spare == -2) {
    SetObjectText(spareText.get(), "/∞");
  } else if (spare == -1) {
    SetObjectText(spareText.get(), "");
  }
}

void InGameWeaponUIItem::ShowIcon(Weapon* weapon) {
  if (Image* i = icon ? icon->GetComponent<Image>() : nullptr) {
    i->sprite = weapon->uiSprite;
    i->SetColor(Color::white());
  }
}

void InGameWeaponUIItem::Bind(const std::shared_ptr<WeaponManager::WeaponEntry>& entry, int index, Weapon* weapon) {
  // The first entry and index win; later calls stop here, before the icon, which Refresh updates
  // instead.
  if (HasInit()) return;
  if (!entry) {
    Log::Error("error if initWeaponData");
    return;
  }
  if (weapon) ShowIcon(weapon);
  boundEntry = entry;
  weaponIndex = index;
}

void InGameWeaponUIItem::Refresh(Weapon* weapon) {
  if (!weapon || !boundEntry || !boundEntry->prefab) return;
  ShowIcon(weapon);
  // The name line receives the bare spare count ("90"), while UpdateAmmo writes "/90" to
  // spareText.
  SetObjectText(nametext.get(), std::to_string(weapon->spareAmmo));
  thisWeapon = weapon;
  UpdateAmmo(weapon->ammo, weapon->spareAmmo);
}

void InGameWeaponUIItem::OnClickThis() {
  InGameWeaponBagUI* bag = InGameWeaponBagUI::ins.get();
  if (!bag || !HasInit()) return;
  // Clearing all marks has to precede SetActive(true), or this button's own mark would be wiped
  // too.
  bag->selectSlotClose();
  bag->SetInputSlot(weaponIndex);
  SetActive(true);
}

}  // namespace fp
