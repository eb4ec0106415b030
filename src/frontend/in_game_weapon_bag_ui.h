#pragma once
// The touch HUD's weapon bag: a next-weapon button and a current-weapon button that, when the bag
// opens, give way to one button per carried weapon (primary, secondary, large gear and up to three
// gear items); a tap switches the player's soldier to that weapon.
#include <array>
#include <span>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "frontend/in_game_weapon_ui_item.h"

namespace fp {

class Weapon;

class InGameWeaponBagUI : public SingletonComponent<InGameWeaponBagUI, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("primaryItem", primaryItem);
    v("secondaryItem", secondaryItem);
    v("largeGearItem", largeGearItem);
    v("gear1Item", gear1Item);
    v("gear2Item", gear2Item);
    v("gear3Item", gear3Item);
    v("nextWeapon", nextWeapon);
    v("CurrentWeapon", CurrentWeapon);
  }

  static inline Ref<InGameWeaponBagUI>& ins = instance;  // the base's instance

  // Places every present weapon on its slot's button (nothing without a bag).
  static void TrySetWeapons(std::span<const Ref<Weapon>> weapons);
  // Opens the bag with the player's soldier's weapons (when it leaves a seat).
  void selectSlotOpen();
  // Closes the bag back to the two small buttons (when the soldier takes a seat).
  void CloseSlot();
  // Clears the selection mark of every button.
  void selectSlotClose();
  int InputSlot() const { return inputSlot; }
  // Switches the player's soldier to the weapon index.
  void SetInputSlot(int index);
  void OnChange(int index) { SetInputSlot(index); }
  void OnChangeFixed(int) {}

  void Awake() override;

  Ref<InGameWeaponUIItem> primaryItem, secondaryItem, largeGearItem, gear1Item, gear2Item, gear3Item;
  Ref<GameObject> nextWeapon, CurrentWeapon;
  int gearCount = 0;
  int inputSlot = -1;

  // The six slot buttons: primary, secondary, large gear, gear 1, gear 2, gear 3.
  std::array<InGameWeaponUIItem*, 6> Items() const;

 private:
  void Place(Weapon* weapon, int index);
};

}  // namespace fp
