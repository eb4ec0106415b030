#pragma once
// The weapon picker that the loadout screen opens for a tile: a row of tag buttons and, per tag,
// a grid of weapon buttons (the empty entry first) built once from the catalogue, keeping only
// what the player's team may use and what fits the match's soldier style. Tapping a weapon button
// hands its entry to the loadout screen.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "weapons/activate_when_aiming_weapon.h"
#include "weapons/hide_on_fire.h"
#include "weapons/shell_loaded_weapon.h"
#include "weapons/spin_when_holding_fire.h"
#include "weapons/weapon_info.h"
#include "weapons/weapon_manager.h"
#include "weapons/weapon_user.h"

namespace fp {

class WeaponSelectionUi : public Behaviour {
 public:
  // Grid of weapon buttons: three columns, cell 390 x 190 px, first row 20 px down; the content
  // is 60 px taller than its rows. Tag buttons sit 300 px apart in a panel 340 px per tag + 20.
  static constexpr int COLUMNS = 3;
  static constexpr float CELL_WIDTH = 390.0f;
  static constexpr float CELL_HEIGHT = 190.0f;
  static constexpr float GRID_TOP = 20.0f;
  static constexpr float CONTENT_MARGIN = 60.0f;
  static constexpr float TAG_SPACING = 300.0f;
  static constexpr float TAG_PANEL_WIDTH_PER_TAG = 340.0f;
  static constexpr float TAG_PANEL_MARGIN = 20.0f;
  // The entry whose button also shows its animated child.
  static constexpr const char* ANIMATED_ENTRY = "火麒麟AK47";
  // The shop tag, whose time-limited advert weapons feed the recommended-weapon offer.
  static constexpr const char* SHOP_TAG = "商店";

  template <class V>
  void Reflect(V& v) {
    v("defaultTags", defaultTags);
    v("tagButtonPanel", tagButtonPanel);
    v("weaponEntryPanel", weaponEntryPanel);
    v("tagGroupButtonPrefab", tagGroupButtonPrefab);
    v("tagGroupContainerPrefab", tagGroupContainerPrefab);
    v("weaponEntryPrefab", weaponEntryPrefab);
    v("weaponEntrySmallPrefab", weaponEntrySmallPrefab);
    v("slot", slot);
    v("openTagIndex", openTagIndex);
    v("backButton", backButton);
  }

  // Opens the picker on the tag group that first lists the entry (group 0 for none or unlisted).
  void Show(const WeaponManager::EntryPtr& entry);
  void Hide();
  void OpenTag(int index);
  void SetEntry(const WeaponManager::EntryPtr& entry) { selectedEntry = entry; }
  void BackButtonPressed();

  // Hides the picker, builds its lists and opens tag 0.
  void Awake() override;

  // The grid cell of the n-th button of a group, and a group's content height for n buttons.
  static Vector2 GridPosition(int index);
  static float ContentHeight(int buttons);
  // Whether the match's soldier style keeps a tag.
  static bool StyleKeepsTag(const std::string& tag);

  WeaponManager::EntryPtr selectedEntry;
  std::vector<std::string> defaultTags;
  Ref<RectTransform> tagButtonPanel, weaponEntryPanel;
  Ref<GameObject> tagGroupButtonPrefab, tagGroupContainerPrefab, weaponEntryPrefab, weaponEntrySmallPrefab;
  WeaponSlot slot = WeaponSlot::Primary;
  int openTagIndex = 0;
  // Back to the loadout without a change.
  Ref<Button> backButton;

  std::map<int, Ref<RawImage>> tagHighlights;
  std::map<int, Ref<Text>> tagTexts;
  std::vector<Ref<GameObject>> tagGroups;
  std::map<WeaponManager::EntryPtr, int> entryTagIndex;
  // The tags offered, in order (index = tag index).
  std::vector<std::string> tags;

 private:
  void BuildLists();
  void AddWeaponButton(const WeaponManager::EntryPtr& entry, const std::string& tag, int tagIndex, int position,
                       Transform* parent);
};

}  // namespace fp
