#pragma once
// The vehicle switch page: one dropdown per vehicle spawn type and per turret spawn type offering
// the built-in template, none, and every mod template of that type, for both teams at once (the
// shared dropdown) or one team (its clone); mods with vehicles can be applied as presets. Leaving
// the page writes the choice into both teams' template tables.
#include <memory>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "frontend/menus/vehicle_switch_dropdown.h"

namespace fp {

class Dropdown;
class ModInformation;

class VehicleSwitch : public SingletonComponent<VehicleSwitch, SingletonRule::LastWins> {
 public:
  static constexpr const char* ORIGINAL_TEXT = "ORIGINAL VEHICLES";
  static constexpr const char* NONE_TEXT = "NO VEHICLES";
  static constexpr const char* MOD_PREFIX = "MOD: ";
  static constexpr const char* CUSTOM_TEXT = "CUSTOM VEHICLES";
  static constexpr const char* LOAD_MOD_OPTION = "LOAD MOD";
  static constexpr const char* ORIGINAL_OPTION = "ORIGINAL";
  static constexpr const char* NONE_OPTION = "<color=#ffffff80>none</color>";
  enum class VehicleSelectionKind { Original = 0, None = 1, SingleMod = 2, Mixed = 3 };

  static inline std::string presetText = ORIGINAL_TEXT;

  bool editingBothTeams = true;
  Ref<Dropdown> presetDropdown;
  Ref<Dropdown> teamDropdown;
  bool hasBeenConfigured = false;
  bool applyingPreset = false;
  bool ignoreTeamChange = false;
  // Indexed by spawn type (none where the page has no dropdown for a type).
  std::vector<Ref<VehicleSwitchDropdown>> vehicleDropdowns;
  std::vector<Ref<VehicleSwitchDropdown>> turretDropdowns;
  std::vector<ModInformation*> presetMods;
  // Per preset mod, by spawn type: the option of that mod's template (0: it has none).
  std::vector<std::vector<int>> modVehicleOptions;
  std::vector<std::vector<int>> modTurretOptions;
  VehicleSelectionKind selectionKind = VehicleSelectionKind::Original;
  ModInformation* presetMod = nullptr;

  template <class V>
  void Reflect(V& v) {
    v("presetDropdown", presetDropdown);
    v("teamDropdown", teamDropdown);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // 0 both teams, 1 team 0, 2 team 1.
  void SetTeam(int selector);
  // 0 nothing; k the preset mod k - 1.
  void ApplyPreset(int option);
  void ToggleAll();
  void VehicleDropdownChanged();
  // Both teams' vehicle and turret templates from their clones.
  void SaveTeamInfo();
  static std::string GetModPresetText() { return presetText; }

  void ClearDropdowns();
  void FillPresetList();
  void FillDropdowns();
  void LoadTeamSelection();

 private:
  std::vector<VehicleSwitchDropdown*> AllDropdowns() const;
  std::vector<Ref<VehicleSwitchDropdown>> collected_;
  int presetListener_ = -1, teamListener_ = -1;
};

}  // namespace fp
