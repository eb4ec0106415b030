/*
 * Shows the player's weapons as slot buttons and turns a tap into a weapon switch. TrySetWeapons
 * walks the weapon list and Place picks a button by the weapon's slot, binding the list position
 * as the index that SetInputSlot later passes to SwitchWeapon. selectSlotOpen and CloseSlot swap
 * these buttons with the two small ones. gearCount is shared between TrySetWeapons and Place and
 * has to start at zero for every pass.
 */
#include "frontend/in_game_weapon_bag_ui.h"

#include "actors/actor.h"
#include "engine/ui/selectable.h"
#include "player/fps_actor_controller.h"
#include "weapons/weapon.h"

namespace fp {

namespace {
void SetItemActive(InGameWeaponUIItem* item, bool active) {
  if (item) item->gameObject()->SetActive(active);
}
// Null without a controller as well as for a controller without an actor, so callers test one
// pointer.
Actor* PlayerActor() {
  FpsActorController* player = FpsActorController::instance.get();
  return player ? player->actor.get() : nullptr;
}
}  // namespace

std::array<InGameWeaponUIItem*, 6> InGameWeaponBagUI::Items() const {
  return {primaryItem.get(), secondaryItem.get(), largeGearItem.get(), gear1Item.get(), gear2Item.get(), gear3Item.get()};
}

void InGameWeaponBagUI::Awake() {
  SingletonComponent::Awake();
  // This is the item's own SetActive, which toggles the selection mark; SetItemActive above
  // switches the whole button object.
  for (InGameWeaponUIItem* item : Items())
    if (item) item->SetActive(item == primaryItem.get());
  if (GameObject* current = CurrentWeapon.get()) current->SetActive(false);
  // The two small buttons, when they are buttons, step to the next weapon (on foot the next
  // carried one, in a seat the seat's next mounted weapon).
  for (GameObject* go : {nextWeapon.get(), CurrentWeapon.get()})
    if (Button* button = go ? go->GetComponent<Button>() : nullptr)
      button->onClick.AddListener([] {
        if (Actor* a = PlayerActor()) a->NextWeapon();
      });
}

void InGameWeaponBagUI::TrySetWeapons(std::span<const Ref<Weapon>> weapons) {
  InGameWeaponBagUI* bag = ins.get();
  if (!bag) return;
  // Place hands out gear buttons by this count; left at 3 from an earlier pass, it would give no
  // gear a button.
  bag->gearCount = 0;
  for (InGameWeaponUIItem* item : {bag->gear1Item.get(), bag->gear2Item.get(), bag->gear3Item.get(), bag->largeGearItem.get()})
    SetItemActive(item, false);
  // The index is the position in the list, with null entries counted: in {rifle, null, grenade}
  // the grenade is bound to 2, the index SwitchWeapon receives.
  for (size_t i = 0; i < weapons.size(); ++i)
    if (Weapon* w = weapons[i].get()) bag->Place(w, static_cast<int>(i));
}

void InGameWeaponBagUI::Place(Weapon* weapon, int index) {
  const std::shared_ptr<WeaponManager::WeaponEntry>& entry = weapon->weaponEntry;
  InGameWeaponUIItem* item = nullptr;
  // A weapon without a catalogue entry falls to the primary button.
  switch (entry ? entry->slot : WeaponSlot::Primary) {
    case WeaponSlot::Primary: item = primaryItem.get(); break;
    case WeaponSlot::Secondary: item = secondaryItem.get(); break;
    case WeaponSlot::LargeGear: item = largeGearItem.get(); break;
    case WeaponSlot::Gear: {
      InGameWeaponUIItem* gear[] = {gear1Item.get(), gear2Item.get(), gear3Item.get()};
      // A fourth gear item gets no button.
      if (gearCount < 3) item = gear[gearCount];
      ++gearCount;
      break;
    }
  }
  if (item) {
    SetItemActive(item, true);
    // Bind comes before Refresh, which does nothing on an item that has no bound entry.
    item->Bind(entry, index, weapon);
    item->Refresh(weapon);
  }
  if (GameObject* current = CurrentWeapon.get()) current->SetActive(false);
}

void InGameWeaponBagUI::selectSlotOpen() {
  if (GameObject* next = nextWeapon.get()) next->SetActive(false);
  if (Actor* a = PlayerActor()) TrySetWeapons(a->weapons);
}

void InGameWeaponBagUI::CloseSlot() {
  for (InGameWeaponUIItem* item : Items()) SetItemActive(item, false);
  if (GameObject* next = nextWeapon.get()) next->SetActive(true);
  if (GameObject* current = CurrentWeapon.get()) current->SetActive(true);
}

void InGameWeaponBagUI::selectSlotClose() {
  for (InGameWeaponUIItem* item : Items())
    if (item) item->SetActive(false);
}

void InGameWeaponBagUI::SetInputSlot(int index) {
  if (Actor* a = PlayerActor()) a->SwitchWeapon(index);
  inputSlot = index;
}

}  // namespace fp
