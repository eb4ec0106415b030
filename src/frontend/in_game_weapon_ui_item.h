#pragma once
// One button of the weapon bag: a carried weapon's icon, name line and ammunition. It keeps the
// catalogue entry and the actor's weapon index it was first filled with.
#include <memory>

#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Weapon;

class InGameWeaponUIItem : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("bg", bg);
    v("icon", icon);
    v("selected", selected);
    v("nametext", nametext);
    v("currentText", currentText);
    v("spareText", spareText);
  }

  // Shows or hides the selection mark (when the button has one); showing makes the icon opaque.
  void SetActive(bool active);
  // Loaded ammunition (-1: none shown) and spare ("/n", "/∞" for -2, none for -1).
  void UpdateAmmo(int loaded, int spare);
  bool HasInit() const { return static_cast<bool>(boundEntry); }
  bool IsThisWeapon(int index) const { return HasInit() && index == weaponIndex; }
  // Binds the entry and index the first time only; shows the weapon's icon.
  void Bind(const std::shared_ptr<WeaponManager::WeaponEntry>& entry, int index, Weapon* weapon);
  // Shows the weapon's icon, spare count and ammunition.
  void Refresh(Weapon* weapon);
  // The button's click: selects this weapon in the bag.
  void OnClickThis();

  // Binds the object's button, when it has one, to OnClickThis.
  void Awake() override;

  WeaponSlot type = WeaponSlot::Primary;
  Ref<GameObject> bg, icon, selected, nametext;
  Ref<Weapon> thisWeapon;
  Ref<GameObject> currentText, spareText;
  std::shared_ptr<WeaponManager::WeaponEntry> boundEntry;
  int weaponIndex = -1;

 private:
  void ShowIcon(Weapon* weapon);
};

}  // namespace fp
