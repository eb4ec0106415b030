/*
 * Builds a tabbed weapon catalogue once in Awake and afterwards only switches which tab is
 * visible. BuildLists collects the slot's entries by tag, filters them, and makes a tag button and
 * a group of weapon buttons for each tag that remains. The tag's index ties together the
 * highlights, texts, groups and entry lookup, so Show can find an entry's group and OpenTag can
 * swap it in. Weapon choices and the back button go to the LoadoutUi instance, which is looked up
 * at click time.
 */
#include "frontend/weapon_selection_ui.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/ui/selectable.h"
#include "frontend/loadout_ui.h"
#include "core/multi_lang_const.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

RectTransform* RectOf(GameObject* go) { return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr; }

}  // namespace

Vector2 WeaponSelectionUi::GridPosition(int index) {
  const int column = index % COLUMNS, row = index / COLUMNS;
  // Index 4 is column 1, row 1, which gives (585, -210): x is the cell's centre and y runs
  // downwards.
  return Vector2((static_cast<float>(column) + 0.5f) * CELL_WIDTH, -CELL_HEIGHT * static_cast<float>(row) - GRID_TOP);
}

float WeaponSelectionUi::ContentHeight(int buttons) {
  // A partly filled row counts as a whole one: 7 buttons need 3 rows, so the height is 630.
  const int rows = buttons / COLUMNS + (buttons % COLUMNS != 0 ? 1 : 0);
  return static_cast<float>(rows) * CELL_HEIGHT + CONTENT_MARGIN;
}

bool WeaponSelectionUi::StyleKeepsTag(const std::string& tag) {
  // Each listed map drops tags containing the words of the other two. Matching is by substring,
  // and a tag with none of the three words stays on every map.
  switch (GameManager::gameMap) {
    case GameMap::Robot: return !Contains(tag, "像素") && !Contains(tag, "星际");
    case GameMap::XiangSu: return !Contains(tag, "科技") && !Contains(tag, "星际");
    case GameMap::XQDZ: return !Contains(tag, "像素") && !Contains(tag, "科技");
  }
  return true;
}

void WeaponSelectionUi::Awake() {
  if (Button* b = backButton.get()) {
    // The listener holds a Ref and tests it on each click, so it does not depend on a raw `this`
    // staying valid.
    Ref<WeaponSelectionUi> self(this);
    b->onClick.AddListener([self] {
      if (WeaponSelectionUi* s = self.get()) s->BackButtonPressed();
    });
  }
  // The picker is hidden before its buttons are made, and OpenTag comes last because it needs the
  // groups that BuildLists fills.
  Hide();
  BuildLists();
  OpenTag(0);
}

void WeaponSelectionUi::Show(const WeaponManager::EntryPtr& entry) {
  if (gameObject()) gameObject()->SetActive(true);
  auto it = entry ? entryTagIndex.find(entry) : entryTagIndex.end();
  OpenTag(it != entryTagIndex.end() ? it->second : 0);
}

void WeaponSelectionUi::Hide() {
  if (gameObject()) gameObject()->SetActive(false);
}

void WeaponSelectionUi::BackButtonPressed() {
  if (LoadoutUi* ui = LoadoutUi::instance.get()) ui->CancelWeaponSelection();
}

void WeaponSelectionUi::OpenTag(int index) {
  // Every lookup is guarded: a tag may lack a button, text or group when a prefab or panel is
  // unset, and index 0 is opened even when no tag was kept.
  auto highlight = [this](int k, bool on) {
    if (auto it = tagHighlights.find(k); it != tagHighlights.end() && it->second) it->second->SetEnabled(on);
    if (auto it = tagTexts.find(k); it != tagTexts.end() && it->second)
      it->second->SetColor(on ? Color::yellow() : Color::white());
    if (k >= 0 && static_cast<size_t>(k) < tagGroups.size() && tagGroups[static_cast<size_t>(k)])
      tagGroups[static_cast<size_t>(k)]->SetActive(on);
  };
  // Switching off before switching on matters when the same index is opened again: the group ends
  // up visible.
  highlight(openTagIndex, false);
  openTagIndex = index;
  highlight(openTagIndex, true);
}

void WeaponSelectionUi::BuildLists() {
  // 1. Tag -> entries of the slot, default tags first.
  std::vector<std::string> ordered;
  // The call also fills `ordered`, which is needed because the map sorts its tags by key and loses
  // the display order.
  std::map<std::string, WeaponManager::EntryList> byTag =
      WeaponManager::GetWeaponTagDictionary(slot, defaultTags, ordered, false);
  if (RectTransform* panel = tagButtonPanel.get())
    panel->SetSizeDelta(Vector2(static_cast<float>(ordered.size()) * TAG_PANEL_WIDTH_PER_TAG + TAG_PANEL_MARGIN,
                                panel->sizeDelta().y));
  // 2. Only what the player's team may use; the empty entry heads every list that kept one.
  const GameManager* gm = GameManager::instance.get();
  const int team = GameManager::PlayerTeam();
  // Nothing is filtered without a team (-1), without a game manager, or when the mode gives the
  // player all weapons.
  const bool filter = team != -1 && gm && !gm->session.gameModeParameters.playerHasAllWeapons;
  bool anyLeft = false;
  for (const std::string& tag : ordered) {
    WeaponManager::EntryList& list = byTag[tag];
    if (filter)
      std::erase_if(list, [&](const WeaponManager::EntryPtr& e) {
        // The range test runs before the index: a team other than 0 or 1 has no slot here and
        // loses every entry.
        return team < 0 || team > 1 || !gm->session.teamInfo.team[static_cast<size_t>(team)].IsWeaponEntryAvailable(e);
      });
    if (!list.empty()) {
      // A null pointer stands for the empty entry. It goes only into lists that still hold
      // something, so an emptied list stays empty and its tag is dropped below.
      list.insert(list.begin(), nullptr);
      anyLeft = true;
    }
  }
  // When no list kept an entry, the first tag still gets the empty one, so that tag survives
  // unless the style filter drops it.
  if (!anyLeft && !ordered.empty()) byTag[ordered.front()].push_back(nullptr);
  // 3. and 4. Empty tags and tags of other soldier styles go.
  tags.clear();
  for (const std::string& tag : ordered)
    if (!byTag[tag].empty() && StyleKeepsTag(tag)) tags.push_back(tag);
  // 5. A tag button and a group of weapon buttons per tag.
  for (size_t k = 0; k < tags.size(); ++k) {
    const int index = static_cast<int>(k);
    const std::string& tag = tags[k];
    if (GameObject* prefab = tagGroupButtonPrefab.get(); prefab && tagButtonPanel) {
      GameObject* tagButton = Instantiate(prefab, tagButtonPanel.get());
      if (RectTransform* r = RectOf(tagButton)) r->SetAnchoredPosition(Vector2(TAG_SPACING * static_cast<float>(k), 0.0f));
      if (Button* b = tagButton->GetComponent<Button>()) {
        Ref<WeaponSelectionUi> self(this);
        b->onClick.AddListener([self, index] {
          if (WeaponSelectionUi* s = self.get()) s->OpenTag(index);
        });
      }
      if (Text* t = tagButton->GetComponentInChildren<Text>(true)) {
        t->SetText(multiLangConst::GetValue(tag));
        t->SetColor(Color::white());
        tagTexts[index] = Ref<Text>(t);
      }
      if (RawImage* img = tagButton->GetComponentInChildren<RawImage>(true)) tagHighlights[index] = Ref<RawImage>(img);
    }
    GameObject* container = nullptr;
    if (GameObject* prefab = tagGroupContainerPrefab.get(); prefab && weaponEntryPanel)
      container = Instantiate(prefab, weaponEntryPanel.get());
    // Added even when null, so that a position in `tagGroups` always equals the tag index.
    tagGroups.push_back(Ref<GameObject>(container));
    // The buttons belong two levels down, under the first child of the container's first child. If
    // either level is absent the parent is null and no buttons are made for this tag.
    Transform* content = container && container->transform()->childCount() > 0 &&
                                 container->transform()->GetChild(0)->childCount() > 0
                             ? container->transform()->GetChild(0)->GetChild(0)
                             : nullptr;
    // Counts only the entries handed on, so a hidden one leaves no gap: for empty, hidden,
    // visible, the last takes position 1.
    int placed = 0;
    for (const WeaponManager::EntryPtr& entry : byTag[tag]) {
      if (entry && entry->hidden) continue;
      AddWeaponButton(entry, tag, index, placed++, content);
    }
    if (auto* r = content ? dynamic_cast<RectTransform*>(content) : nullptr)
      r->SetSizeDelta(Vector2(r->sizeDelta().x, ContentHeight(placed)));
    // Groups start hidden; OpenTag shows the chosen one.
    if (container) container->SetActive(false);
  }
}

void WeaponSelectionUi::AddWeaponButton(const WeaponManager::EntryPtr& entry, const std::string& tag, int tagIndex,
                                        int position, Transform* parent) {
  // try_emplace keeps the first index: an entry listed under tags 0 and 2 opens tag 0. This and
  // the two records below come before the prefab check, so they happen even if no button can be
  // made.
  if (entry) entryTagIndex.try_emplace(entry, tagIndex);
  LoadoutUi* loadoutUi = LoadoutUi::instance.get();
  if (entry && entry->isDeafaultWp) LoadoutUi::SaveDefaultSlotEntry(entry->deafaultWpSlot, entry.get());
  // The tag test keeps an entry listed under several tags from being added once for each.
  if (entry && entry->unlockType == WeaponUnlockType::AdTimeLimit && tag == SHOP_TAG && loadoutUi)
    loadoutUi->timeLimitWeapon.push_back(entry);
  // The empty entry takes the large button, whatever the slot.
  const bool large = !entry || entry->slot == WeaponSlot::Primary || entry->slot == WeaponSlot::LargeGear;
  GameObject* prefab = large ? weaponEntryPrefab.get() : weaponEntrySmallPrefab.get();
  if (!prefab || !parent) return;
  GameObject* button = Instantiate(prefab, parent);
  if (RectTransform* r = RectOf(button)) r->SetAnchoredPosition(GridPosition(position));
  if (Button* b = button->GetComponent<Button>()) {
    Ref<GameObject> self(button);
    // `entry` is captured by value because the reference points into a list local to BuildLists,
    // which is gone by the time of a click.
    b->onClick.AddListener([entry, self] {
      if (LoadoutUi* ui = LoadoutUi::instance.get()) ui->WeaponSelected(entry, self.get());
    });
  }
  Text* text = button->GetComponentInChildren<Text>(true);
  Image* picture = nullptr;
  if (Transform* img = button->transform()->Find("Image")) picture = img->GetComponent<Image>();
  if (WeaponInfo* info = button->GetComponent<WeaponInfo>()) info->Show(entry.get());
  if (!entry) {
    if (picture && loadoutUi) picture->sprite = loadoutUi->nothingSprite;
    if (text) text->SetText(multiLangConst::GetValue("空"));
    // Everything below reads the entry, so the empty one must stop here.
    return;
  }
  button->SetName(entry->name);
  if (Transform* rank = button->transform()->Find("Rank"))
    if (Image* img = rank->GetComponent<Image>()) {
      // A negative level would turn into a huge unsigned value and fail the bound test below,
      // leaving the sprite as it was.
      const auto level = static_cast<size_t>(entry->weaponLevel);
      const WeaponManager* wm = WeaponManager::instance.get();
      if (wm && level < wm->wpLevelSprites.size()) img->sprite = wm->wpLevelSprites[level];
    }
  if (picture) picture->sprite = WeaponInfo::SpriteOf(entry.get());
  if (text) text->SetText(multiLangConst::GetValue(entry->name));
  if (entry->name == ANIMATED_ENTRY)
    if (Transform* anim = button->transform()->Find("Animated")) anim->gameObject()->SetActive(true);
}

}  // namespace fp
