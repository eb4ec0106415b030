/*
 * Builds a page of weapon toggles and carries their state to the teams' equipment and the AI
 * weapon tables. Enabling the page builds the groups and then loads the edited team's weapons into
 * the toggles. A toggle's change arrives at OnEntryToggled, which matches the weapon's other
 * toggles and edits the equipment; Apply later reads the toggles back. `entryToggles` links these
 * steps, and `syncEnabled` tells a user's change from one made by the page itself.
 */
#include "frontend/menus/weapon_switch.h"

#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "frontend/menus/game_preview.h"
#include "frontend/menus/menu_helpers.h"

namespace fp {
namespace {

const Color WHITE(1, 1, 1, 1);

void SetCheckColor(Toggle* t, const Color& c) {
  if (t)
    if (Graphic* g = t->graphic.get()) g->SetColor(c);
}

}  // namespace

const std::vector<std::string>& WeaponSwitch::FixedTags() {
  static const std::vector<std::string> tags{"ASSAULT",  "MARKSMAN", "CLOSE QUARTERS", "STEALTH",  "HANDGUNS",
                                             "PDW",      "GRENADES", "ANTI ARMOR",     "EQUIPMENT"};
  return tags;
}

void WeaponSwitch::Awake() { SingletonComponent::Awake(); }

void WeaponSwitch::OnDestroy() {
  SingletonComponent::OnDestroy();
}

void WeaponSwitch::OnEnable() {
  instance = this;
  BuildGroups();
  // `nextGroupY` runs downwards from 0, so its negative is the used height. Groups of 60 and 30
  // end at -(60 + 80) - (30 + 80) = -250, giving a panel height of 250.
  if (RectTransform* p = panel.get()) p->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, -nextGroupY);
  SetTeam(0);
}

void WeaponSwitch::OnDisable() {
  for (const Ref<WeaponSwitchGroup>& g : groups)
    if (g) Object::Destroy(g->gameObject());
  groups.clear();
  entryToggles.clear();
}

void WeaponSwitch::BuildGroups() {
  groups.clear();
  entryToggles.clear();
  nextGroupY = 0.0f;
  std::vector<std::string> order;
  std::map<std::string, WeaponManager::EntryList> byTag =
      WeaponManager::GetWeaponTagDictionary(WeaponSlot::Primary, FixedTags(), order, true);
  // Gives each catalogue weapon a list, even one that ends up without a toggle; Apply skips the
  // empty ones.
  for (const EntryPtr& e : WeaponManager::allWeapons)
    if (e) entryToggles[e];
  if (!weaponGroupPrefab) {
    Log::Error("The weapon switch has no group template");
    return;
  }
  // Walks `order` rather than the map, which would give the tags sorted by name.
  for (const std::string& tag : order) {
    GameObject* go = Instantiate(weaponGroupPrefab.get(), panel ? panel.get() : transform());
    auto* group = go ? go->GetComponent<WeaponSwitchGroup>() : nullptr;
    if (!group) {
      Log::Error("The weapon switch group template has no WeaponSwitchGroup");
      if (go) Object::Destroy(go);
      return;
    }
    auto* rt = dynamic_cast<RectTransform*>(go->transform());
    if (rt) rt->SetAnchoredPosition(Vector2(0.0f, nextGroupY));
    group->SetTitle(tag);
    for (const auto& [entry, toggle] : group->SetEntries(byTag[tag])) entryToggles[entry].push_back(toggle);
    // The copy was laid out against the template's own (empty) parent: lay it out in the panel.
    if (rt) rt->ApplyLayoutRecursive();
    nextGroupY -= group->height + GROUP_SPACING;
    groups.emplace_back(group);
  }
}

void WeaponSwitch::SetTeam(int selector) {
  // Selector 0 becomes -1 (both), 1 becomes team 0 and 2 becomes team 1; other values fall back to
  // both.
  editedTeam = selector - 1;
  if (editedTeam < -1 || editedTeam > 1) editedTeam = -1;
  ShowTeamState();
}

void WeaponSwitch::ShowTeamState() {
  TeamInfo* t0 = TeamEquipment(0);
  TeamInfo* t1 = TeamEquipment(1);
  if (!t0 || !t1) return;
  // Without this, setting a toggle could run OnEntryToggled and change the equipment. With both
  // teams edited, a weapon that only team 0 has shows as on and would be given to team 1.
  syncEnabled = false;
  for (auto& [entry, toggles] : entryToggles) {
    const bool has0 = t0->IsWeaponEntryAvailable(entry);
    const bool has1 = t1->IsWeaponEntryAvailable(entry);
    bool on;
    Color check = WHITE;
    if (editedTeam == -1) {
      // On if either team has the weapon; the check takes a team's colour when that team alone has
      // it, and white otherwise.
      on = has0 || has1;
      if (has0 && !has1) check = ColorScheme::TeamColorBrighter(0);
      else if (has1 && !has0) check = ColorScheme::TeamColorBrighter(1);
    } else {
      on = editedTeam == 0 ? has0 : has1;
      check = ColorScheme::TeamColorBrighter(editedTeam);
    }
    for (const Ref<Toggle>& toggle : toggles)
      if (Toggle* t = toggle.get()) {
        t->SetIsOn(on);
        SetCheckColor(t, check);
      }
  }
  syncEnabled = true;
}

void WeaponSwitch::OnEntryToggled(const EntryPtr& entry, bool on) {
  if (!syncEnabled) return;
  syncEnabled = false;
  for (const Ref<Toggle>& toggle : entryToggles[entry])
    if (Toggle* t = toggle.get()) {
      t->SetIsOn(on);
      // The change below goes to both teams, so the weapon no longer belongs to just one and loses
      // the team colour.
      if (editedTeam == -1) SetCheckColor(t, WHITE);
    }
  syncEnabled = true;
  for (int team = 0; team < 2; ++team) {
    if (editedTeam != -1 && editedTeam != team) continue;
    TeamInfo* info = TeamEquipment(team);
    if (!info) continue;
    if (on) info->AddWeaponEntry(entry);
    else info->RemoveWeaponEntry(entry);
  }
}

// The state starts as false, so the first press switches the groups off and the next one on.
void WeaponSwitch::ToggleAll() {
  for (const Ref<WeaponSwitchGroup>& g : groups)
    if (g) g->SetAllToggles(toggleAllState);
  toggleAllState = !toggleAllState;
}

void WeaponSwitch::Apply() {
  WeaponManager::EntryList chosen;
  for (const EntryPtr& e : WeaponManager::allWeapons) {
    auto it = entryToggles.find(e);
    if (it == entryToggles.end() || it->second.empty()) continue;
    // The first toggle speaks for the weapon, since OnEntryToggled keeps its toggles equal.
    if (Toggle* first = it->second.front().get(); first && first->isOn()) chosen.push_back(e);
  }
  WeaponManager::SetupAiWeaponEntries(chosen);
  // The stage's soldiers hold weapons of the teams' new equipment.
  GamePreview::UpdatePreview();
}

}  // namespace fp
