/*
 * Fills the page's dropdowns from the loaded mods, sets them to the teams' current templates and
 * writes the choices back. Awake collects the dropdowns once; every OnEnable sorts them into
 * tables by spawn type and rebuilds their options. Options 0 and 1 are the original and none, and
 * mod templates follow, an order on which presets, ToggleAll and loading all rely. SaveTeamInfo
 * runs when a preset is applied and when the page is disabled, and then refreshes the preview. The
 * flags ignoreTeamChange and applyingPreset keep changes made by the code from being handled as
 * the player's.
 */
#include "frontend/menus/vehicle_switch.h"

#include <algorithm>

#include "core/team_info.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/ui/dropdown.h"
#include "frontend/menus/game_preview.h"
#include "frontend/menus/menu_helpers.h"
#include "mods/mod_manager.h"

namespace fp {
namespace {

std::vector<ModManager::ModPrefab> ModPrefabsOf(const VehicleSwitchDropdown& d) {
  return d.IsTurret() ? ModManager::GetModTurretPrefabs(d.TypeIndex()) : ModManager::GetModVehiclePrefabs(d.TypeIndex());
}

}  // namespace

void VehicleSwitch::Awake() {
  SingletonComponent::Awake();
  collected_.clear();
  for (VehicleSwitchDropdown* d : GetComponentsInChildren<VehicleSwitchDropdown>(true)) collected_.emplace_back(d);
  // The listeners hold a Ref instead of a bare pointer, so a call that arrives after the page is
  // gone does nothing.
  Ref<VehicleSwitch> self(this);
  if (Dropdown* d = presetDropdown.get())
    presetListener_ = d->onValueChanged.AddListener([self](int option) {
      if (VehicleSwitch* p = self.get()) p->ApplyPreset(option);
    });
  if (Dropdown* d = teamDropdown.get())
    teamListener_ = d->onValueChanged.AddListener([self](int selector) {
      if (VehicleSwitch* p = self.get()) p->SetTeam(selector);
    });
}

void VehicleSwitch::OnDestroy() {
  // The listener ids stay at -1 until Awake adds them, and a dropdown may already be gone, so both
  // are checked.
  if (Dropdown* d = presetDropdown.get(); d && presetListener_ >= 0) d->onValueChanged.RemoveListener(presetListener_);
  if (Dropdown* d = teamDropdown.get(); d && teamListener_ >= 0) d->onValueChanged.RemoveListener(teamListener_);
  SingletonComponent::OnDestroy();
}

void VehicleSwitch::OnEnable() {
  instance = this;
  // Setting the dropdown calls SetTeam through its listener; the flag makes that call return at
  // once, and editingBothTeams is set directly below.
  ignoreTeamChange = true;
  if (Dropdown* d = teamDropdown.get()) d->SetValue(0);
  ignoreTeamChange = false;
  editingBothTeams = true;
  vehicleDropdowns.assign(VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT, Ref<VehicleSwitchDropdown>());
  turretDropdowns.assign(TurretSpawner::TURRET_SPAWN_TYPE_COUNT, Ref<VehicleSwitchDropdown>());
  for (const Ref<VehicleSwitchDropdown>& ref : collected_) {
    VehicleSwitchDropdown* d = ref.get();
    if (!d) continue;
    auto& table = d->IsTurret() ? turretDropdowns : vehicleDropdowns;
    const int type = d->TypeIndex();
    // A type outside the table is left out of the page's work. If two dropdowns share a type, the
    // later one takes the slot.
    if (type < 0 || type >= static_cast<int>(table.size())) continue;
    table[static_cast<size_t>(type)] = d;
    d->Setup();
  }
  // The order matters: FillPresetList sizes the per-mod tables that FillDropdowns writes into, and
  // LoadTeamSelection needs the options and team clones that FillDropdowns sets up.
  ClearDropdowns();
  FillPresetList();
  FillDropdowns();
  LoadTeamSelection();
}

void VehicleSwitch::OnDisable() { SaveTeamInfo(); }

std::vector<VehicleSwitchDropdown*> VehicleSwitch::AllDropdowns() const {
  std::vector<VehicleSwitchDropdown*> all;
  // Vehicles come before turrets, and empty slots are skipped, so callers can use each pointer
  // unchecked.
  for (const auto* table : {&vehicleDropdowns, &turretDropdowns})
    for (const Ref<VehicleSwitchDropdown>& d : *table)
      if (d) all.push_back(d.get());
  return all;
}

void VehicleSwitch::ClearDropdowns() {
  for (VehicleSwitchDropdown* d : AllDropdowns()) d->Clear();
}

void VehicleSwitch::FillPresetList() {
  // presetMods and the two option tables grow together and share one index. Dropdown option k
  // stands for index k - 1, since option 0 is the "LOAD MOD" entry.
  presetMods.clear();
  modVehicleOptions.clear();
  modTurretOptions.clear();
  std::vector<std::string> options{LOAD_MOD_OPTION};
  for (const auto& mod : ModManager::loadedMods) {
    // Mods without vehicle content are skipped, so a preset index is not an index into loadedMods.
    if (!mod || !mod->HasVehicleContentMod()) continue;
    presetMods.push_back(mod.get());
    modVehicleOptions.emplace_back(VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT, 0);
    modTurretOptions.emplace_back(TurretSpawner::TURRET_SPAWN_TYPE_COUNT, 0);
    options.push_back(mod->title);
  }
  if (Dropdown* d = presetDropdown.get()) {
    d->ClearOptions();
    d->AddOptions(options);
    d->SetValueWithoutNotify(0);
  }
}

void VehicleSwitch::FillDropdowns() {
  for (VehicleSwitchDropdown* d : AllDropdowns()) {
    const size_t type = static_cast<size_t>(d->TypeIndex());
    std::vector<VehicleSwitchDropdown::Option> options{
        {ORIGINAL_OPTION, d->IsTurret() ? TeamInfo::DefaultTurret(type) : TeamInfo::DefaultVehicle(type), "ORIGINAL"},
        {NONE_OPTION, Ref<GameObject>(), "none"}};
    auto& table = d->IsTurret() ? modTurretOptions : modVehicleOptions;
    for (const ModManager::ModPrefab& p : ModPrefabsOf(*d)) {
      if (!p.prefab) continue;
      const std::string name = p.prefab->name();
      options.push_back({name + " - " + (p.mod ? p.mod->title : std::string()), p.prefab, name});
      // Records where this mod's template landed: the first mod template makes three options, so
      // its value is 2. If a mod has several templates for one type, the last one is used by its
      // preset. A template whose mod is not a preset is still offered.
      auto it = std::find(presetMods.begin(), presetMods.end(), p.mod);
      if (it != presetMods.end())
        table[static_cast<size_t>(it - presetMods.begin())][type] = static_cast<int>(options.size()) - 1;
    }
    d->Clear();
    d->AddOptions(options);
    d->CloneDropdowns();
  }
  // From here on SaveTeamInfo may write; before this the dropdowns have no options to read.
  hasBeenConfigured = true;
}

void VehicleSwitch::LoadTeamSelection() {
  for (VehicleSwitchDropdown* d : AllDropdowns()) {
    if (!d->dropdownTeam[0] || !d->dropdownTeam[1]) continue;
    const std::vector<ModManager::ModPrefab> mods = ModPrefabsOf(*d);
    d->syncing = true;
    for (int team = 0; team < 2; ++team) {
      TeamInfo* info = TeamEquipment(team);
      if (!info) continue;
      const size_t type = static_cast<size_t>(d->TypeIndex());
      const GameObject* chosen = (d->IsTurret() ? info->turretPrefab[type] : info->vehiclePrefab[type]).get();
      // An empty reference selects none (1). A chosen template that matches no mod template stays
      // at 0, the original.
      int value = chosen ? 0 : 1;
      for (size_t j = 0; chosen && j < mods.size(); ++j)
        if (mods[j].prefab.get() == chosen) value = static_cast<int>(j) + 2;
      d->dropdownTeam[team]->SetValue(value);
    }
    // The shared dropdown shows the teams' common choice, or the mixed option when they differ.
    Dropdown* shared = d->dropdownShared.get();
    const int v0 = d->dropdownTeam[0]->value();
    // The mixed option is the last one: with five options and team values 0 and 2, the shared
    // dropdown is set to 4.
    if (shared) shared->SetValue(v0 == d->dropdownTeam[1]->value() ? v0 : static_cast<int>(shared->options().size()) - 1);
    d->syncing = false;
  }
}

void VehicleSwitch::SetTeam(int selector) {
  if (ignoreTeamChange) return;
  // Selector 1 gives team 0 and 2 gives team 1. Any other value, such as 0 (team -1), means both
  // teams.
  const int team = selector - 1;
  editingBothTeams = team != 0 && team != 1;
  for (VehicleSwitchDropdown* d : AllDropdowns()) {
    if (editingBothTeams) d->ShowShared();
    else d->ShowTeam(team);
  }
}

void VehicleSwitch::ApplyPreset(int option) {
  // Option 0 must do nothing, because resetting the preset dropdown below calls this method again
  // with 0.
  if (option <= 0 || option > static_cast<int>(presetMods.size())) return;
  const size_t index = static_cast<size_t>(option - 1);
  // While this is set, VehicleDropdownChanged returns early, so the changes below do not turn the
  // selection into a mixed one.
  applyingPreset = true;
  presetMod = presetMods[index];
  if (Dropdown* d = presetDropdown.get()) d->SetValue(0);
  for (VehicleSwitchDropdown* d : AllDropdowns()) {
    const auto& table = d->IsTurret() ? modTurretOptions : modVehicleOptions;
    // A mod without a template for this type has 0 in the table, which selects the original.
    d->ApplyPresetValue(table[index][static_cast<size_t>(d->TypeIndex())]);
  }
  selectionKind = VehicleSelectionKind::SingleMod;
  // The label describes both teams, so a preset applied to a single team leaves it as it was.
  if (editingBothTeams) presetText = MOD_PREFIX + presetMod->title;
  applyingPreset = false;
  SaveTeamInfo();
}

void VehicleSwitch::ToggleAll() {
  if (Dropdown* d = presetDropdown.get()) d->SetValue(0);
  // Only a selection of none switches to the originals; original, single mod and mixed all switch
  // to none.
  const bool toOriginal = selectionKind == VehicleSelectionKind::None;
  for (VehicleSwitchDropdown* d : AllDropdowns()) d->ApplyPresetValue(toOriginal ? 0 : 1);
  // Set after the loop, so this kind replaces a Mixed that a dropdown change may have set
  // meanwhile. The teams' tables are not written here; OnDisable does that.
  selectionKind = toOriginal ? VehicleSelectionKind::Original : VehicleSelectionKind::None;
  if (editingBothTeams) presetText = toOriginal ? ORIGINAL_TEXT : NONE_TEXT;
}

// A change made by hand marks the whole selection as custom, whatever preset was applied before.
void VehicleSwitch::VehicleDropdownChanged() {
  if (applyingPreset) return;
  selectionKind = VehicleSelectionKind::Mixed;
  presetText = CUSTOM_TEXT;
  if (Dropdown* d = presetDropdown.get()) d->SetValue(0);
}

void VehicleSwitch::SaveTeamInfo() {
  TeamInfo* t0 = TeamEquipment(0);
  TeamInfo* t1 = TeamEquipment(1);
  // Both teams must be present and the dropdowns filled, otherwise neither team is written and the
  // preview is not refreshed.
  if (!t0 || !t1 || !hasBeenConfigured) return;
  for (const Ref<VehicleSwitchDropdown>& d : vehicleDropdowns) {
    if (!d || !d->dropdownTeam[0]) continue;
    const auto type = static_cast<VehicleSpawner::VehicleSpawnType>(d->TypeIndex());
    t0->SetVehicle(type, d->GetPrefab(0));
    t1->SetVehicle(type, d->GetPrefab(1));
  }
  for (const Ref<VehicleSwitchDropdown>& d : turretDropdowns) {
    if (!d || !d->dropdownTeam[0]) continue;
    const auto type = static_cast<TurretSpawner::TurretSpawnType>(d->TypeIndex());
    t0->SetTurret(type, d->GetPrefab(0));
    t1->SetTurret(type, d->GetPrefab(1));
  }
  // The stage shows the teams' new vehicles.
  GamePreview::UpdatePreview();
}

namespace {
// The run's reset puts the vehicle preset's label back.
const bool kVehicleSwitchReset = RunReset::Add("VehicleSwitch", [] {
  // The label is static and outlives the page object, so it needs a reset of its own.
  VehicleSwitch::presetText = VehicleSwitch::ORIGINAL_TEXT;
});
}  // namespace

}  // namespace fp
