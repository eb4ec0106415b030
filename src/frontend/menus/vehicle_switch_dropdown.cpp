/*
 * Keeps a shared dropdown and its two team clones in step. Setup hooks the shared dropdown;
 * AddOptions must run before CloneDropdowns, because the clones get their options by being copied
 * from this object. A change on the shared dropdown is pushed to both clones, and a change on a
 * clone comes back as either the common value or the mixed option. While one side writes to the
 * other, `syncing` stops the change from echoing back.
 */
#include "frontend/menus/vehicle_switch_dropdown.h"

#include <exception>

#include "core/color_scheme.h"
#include "engine/object/game_object.h"
#include "engine/ui/dropdown.h"
#include "frontend/menus/vehicle_switch.h"

namespace fp {

namespace {

void SetActive(Dropdown* d, bool on) {
  if (d && d->gameObject()) d->gameObject()->SetActive(on);
}

bool Shown(const Ref<Dropdown>& d) { return d && d->gameObject() && d->gameObject()->activeSelf(); }

}  // namespace

void VehicleSwitchDropdown::Awake() { Setup(); }

void VehicleSwitchDropdown::OnDestroy() {
  if (Dropdown* d = dropdownShared.get(); d && sharedListener_ >= 0) d->onValueChanged.RemoveListener(sharedListener_);
  sharedListener_ = -1;
}

void VehicleSwitchDropdown::Setup() {
  if (!dropdownShared) dropdownShared = GetComponent<Dropdown>();
  // A listener id of 0 or more means the hook is in place, so a repeated Setup does not add a
  // second one.
  if (sharedListener_ >= 0 || !dropdownShared) return;
  Ref<VehicleSwitchDropdown> self(this);
  sharedListener_ = dropdownShared->onValueChanged.AddListener([self](int) {
    if (VehicleSwitchDropdown* d = self.get()) d->OnSharedChanged();
  });
}

void VehicleSwitchDropdown::Clear() {
  // Each reference is reset as well, since OnSharedChanged and GetPrefab take a set clone to mean
  // that cloning has been done.
  for (Ref<Dropdown>& clone : dropdownTeam) {
    if (clone && clone->gameObject()) Object::Destroy(clone->gameObject());
    clone.reset();
  }
  templates.clear();
  shortNames.clear();
  if (Dropdown* d = dropdownShared.get()) d->ClearOptions();
}

void VehicleSwitchDropdown::AddOptions(const std::vector<Option>& options) {
  std::vector<std::string> texts;
  // The three lists grow together, so a dropdown value indexes the matching template and short
  // name.
  for (const Option& o : options) {
    texts.push_back(o.text);
    templates.push_back(o.prefab);
    shortNames.push_back(o.shortName);
  }
  if (Dropdown* d = dropdownShared.get()) d->AddOptions(texts);
}

void VehicleSwitchDropdown::CloneDropdowns() {
  Dropdown* shared = dropdownShared.get();
  if (!shared) return;
  Ref<VehicleSwitchDropdown> self(this);
  for (int team = 0; team < 2; ++team) {
    GameObject* copy = Instantiate(gameObject(), transform()->parent());
    if (!copy) continue;
    copy->SetName(gameObject()->name() + " Team " + std::to_string(team));
    // The copy is a plain dropdown: its copy of this component goes, without touching the
    // shared dropdown's listener that it was copied with.
    if (VehicleSwitchDropdown* own = copy->GetComponent<VehicleSwitchDropdown>()) {
      own->sharedListener_ = -1;
      own->dropdownShared.reset();
      Object::DestroyImmediate(own);
    }
    Dropdown* clone = copy->GetComponent<Dropdown>();
    dropdownTeam[team] = clone;
    if (clone)
      clone->onValueChanged.AddListener([self](int) {
        if (VehicleSwitchDropdown* d = self.get()) d->OnTeamDropdownChanged();
      });
  }
  // Added after the copies are made, so only the shared dropdown has it. With 3 options the clones
  // hold values 0 to 2, and the shared dropdown's value 3 is the mixed one.
  shared->AddOptions(std::vector<std::string>{MIXED_OPTION});
  ShowShared();
}

void VehicleSwitchDropdown::ApplyPresetValue(int value) {
  if (Shown(dropdownShared)) dropdownShared->SetValue(value);
  else if (Shown(dropdownTeam[0])) dropdownTeam[0]->SetValue(value);
  else if (Shown(dropdownTeam[1])) dropdownTeam[1]->SetValue(value);
}

GameObject* VehicleSwitchDropdown::GetPrefab(int team) const {
  if (team < 0 || team > 1 || !dropdownTeam[team]) return nullptr;
  const int v = dropdownTeam[team]->value();
  return v >= 0 && v < static_cast<int>(templates.size()) ? templates[static_cast<size_t>(v)].get() : nullptr;
}

// The team must be 0 or 1, as 1 - team picks the other clone.
void VehicleSwitchDropdown::ShowTeam(int team) {
  SetActive(dropdownShared.get(), false);
  SetActive(dropdownTeam[1 - team].get(), false);
  SetActive(dropdownTeam[team].get(), true);
}

void VehicleSwitchDropdown::ShowShared() {
  SetActive(dropdownShared.get(), true);
  SetActive(dropdownTeam[0].get(), false);
  SetActive(dropdownTeam[1].get(), false);
}

void VehicleSwitchDropdown::OnSharedChanged() {
  Dropdown* shared = dropdownShared.get();
  if (syncing || !shared) return;
  const int value = shared->value();
  // The last option only stands for teams that differ; choosing it changes nothing.
  if (value == static_cast<int>(shared->options().size()) - 1 && dropdownTeam[0]) return;
  // Setting a clone's value can call OnTeamDropdownChanged, which then refreshes the mixed caption
  // but stops before writing to the shared dropdown.
  syncing = true;
  for (const Ref<Dropdown>& clone : dropdownTeam)
    if (clone) clone->SetValue(value);
  syncing = false;
  if (VehicleSwitch* page = VehicleSwitch::instance.get()) page->VehicleDropdownChanged();
}

void VehicleSwitchDropdown::OnTeamDropdownChanged() {
  Dropdown* shared = dropdownShared.get();
  if (!shared || !dropdownTeam[0] || !dropdownTeam[1]) return;
  try {
    auto shortName = [this](int team) {
      const int v = dropdownTeam[team]->value();
      return v >= 0 && v < static_cast<int>(shortNames.size()) ? shortNames[static_cast<size_t>(v)] : std::string();
    };
    std::vector<Dropdown::OptionData> options = shared->options();
    if (!options.empty()) {
      options.back().text = ColorScheme::RichTextColorTagOfTeam(0) + shortName(0) + "</color> / " +
                            ColorScheme::RichTextColorTagOfTeam(1) + shortName(1) + "</color>";
      // The options are replaced as a whole, so the selected index is kept and put back without
      // telling the listeners.
      const int value = shared->value();
      shared->SetOptions(std::move(options));
      shared->SetValueWithoutNotify(value);
      shared->RefreshShownValue();
    }
  } catch (const std::exception&) {
    // The mixed caption is cosmetic; the teams' choice stands without it.
  }
  if (syncing) return;
  syncing = true;
  const int last = static_cast<int>(shared->options().size()) - 1;
  // Going through 0 first selects the mixed option anew even if it was already selected.
  // OnSharedChanged ignores these steps because `syncing` is set.
  shared->SetValue(0);
  shared->SetValue(last);
  if (VehicleSwitch* page = VehicleSwitch::instance.get()) page->VehicleDropdownChanged();
  // Clones at 2 and 2 move the shared dropdown to 2; clones at 2 and 1 leave it on the mixed
  // option.
  if (dropdownTeam[0]->value() == dropdownTeam[1]->value()) shared->SetValue(dropdownTeam[0]->value());
  syncing = false;
}

}  // namespace fp
