/*
 * Lays out one tag's weapons as a grid of toggles under a group toggle. SetEntries creates the
 * items and hands the entry-to-toggle map to the page, which reads `height` to place the next
 * group. A change of the group toggle is passed to each weapon's toggle, and their listeners
 * report to WeaponSwitch.
 */
#include "frontend/menus/weapon_switch_group.h"

#include <algorithm>
#include <cmath>

#include "core/multi_lang_const.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/runtime/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/weapon_switch.h"

namespace fp {

namespace {

const Color GRAY(0.5f, 0.5f, 0.5f, 1);

}  // namespace

void WeaponSwitchGroup::Awake() {
  // Has to be found before SetEntries adds the weapons' toggles, or the search could pick one of
  // those.
  if (!groupToggle) groupToggle = GetComponentInChildren<Toggle>(true);
  if (!title) title = GetComponentInChildren<Text>(true);
  Ref<WeaponSwitchGroup> self(this);
  if (Toggle* t = groupToggle.get())
    t->onValueChanged.AddListener([self](bool) {
      if (WeaponSwitchGroup* g = self.get()) g->OnToggleGroup();
    });
}

void WeaponSwitchGroup::SetTitle(const std::string& tag) {
  if (Text* t = title.get()) t->SetText(multiLangConst::GetValue(tag));
}

const std::map<WeaponSwitchGroup::EntryPtr, Ref<Toggle>>& WeaponSwitchGroup::SetEntries(
    const WeaponManager::EntryList& entries) {
  // A screen 1920 wide gives 1920 / 250 = 7.68, so 7 columns. The minimum of 1 keeps the divisions
  // below valid on a narrow screen.
  const int columns = std::max(1, static_cast<int>(std::floor(static_cast<float>(Screen::width()) / COLUMN_WIDTH)));
  height = 0.0f;
  int i = 0;
  Ref<WeaponSwitchGroup> self(this);
  for (const EntryPtr& entry : entries) {
    if (!entry) continue;
    GameObject* item = entryPrefab ? Instantiate(entryPrefab.get(), container ? container.get() : transform()) : nullptr;
    if (!item) {
      Log::Error("The weapon switch group has no entry template");
      break;
    }
    if (auto* rt = dynamic_cast<RectTransform*>(item->transform())) {
      // Anchors are fractions of the container's width: with 7 columns, item 2 spans 2/7 to 3/7.
      rt->SetAnchors(Vector2(static_cast<float>(i) / static_cast<float>(columns), 1.0f),
                     Vector2(static_cast<float>(i + 1) / static_cast<float>(columns), 1.0f));
      rt->SetAnchoredPosition(Vector2(5.0f, -height - 5.0f));
    }
    if (Text* label = item->GetComponentInChildren<Text>(true)) {
      label->SetText(multiLangConst::GetValue(entry->name));
      label->SetColor(entry->usableByAi ? Color::white() : GRAY);
    }
    if (Toggle* toggle = item->GetComponentInChildren<Toggle>(true)) {
      entryToggle[entry] = toggle;
      toggle->onValueChanged.AddListener([entry](bool on) {
        if (WeaponSwitch* w = WeaponSwitch::instance.get()) w->OnEntryToggled(entry, on);
      });
    }
    // `height` grows only when a row is full, so until then it is the top of the current row.
    if (++i >= columns) {
      height += ROW_HEIGHT;
      i = 0;
    }
  }
  // Counts a last, partly filled row: 8 entries in 7 columns make 30 + 30 = 60.
  if (i > 0) height += ROW_HEIGHT;
  if (RectTransform* c = container.get()) c->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
  return entryToggle;
}

void WeaponSwitchGroup::SetAllToggles(bool on) {
  // Goes through the group toggle, so its listener passes the state on and the group's own check
  // matches.
  if (Toggle* t = groupToggle.get()) t->SetIsOn(on);
}

void WeaponSwitchGroup::OnToggleGroup() {
  const bool on = groupToggle && groupToggle->isOn();
  for (auto& [entry, toggle] : entryToggle)
    if (Toggle* t = toggle.get()) t->SetIsOn(on);
}

}  // namespace fp
