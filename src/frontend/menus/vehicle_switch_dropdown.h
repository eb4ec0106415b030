#pragma once
// A spawn type's dropdown on the vehicle switch page; the vehicle and turret variants stay here,
// each a few lines over the base.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"

namespace fp {

class Dropdown;
class GameObject;

// One spawn type's dropdown: the shared one on this object and a clone per team beside it.
class VehicleSwitchDropdown : public MonoBehaviour {
 public:
  // The shared dropdown's last option, standing for teams that differ.
  static constexpr const char* MIXED_OPTION = "/";

  // Parallel to the team clones' options.
  std::vector<Ref<GameObject>> templates;
  std::vector<std::string> shortNames;
  Ref<Dropdown> dropdownShared;
  Ref<Dropdown> dropdownTeam[2];
  bool syncing = false;

  // The spawn type's number, and whether it is a turret type.
  virtual int TypeIndex() const = 0;
  virtual bool IsTurret() const = 0;

  void Awake() override;
  void OnDestroy() override;
  void Setup();
  // Drops the options and the team clones.
  void Clear();
  // Each option: its text, its template and its short name.
  struct Option {
    std::string text;
    Ref<GameObject> prefab;
    std::string shortName;
  };
  void AddOptions(const std::vector<Option>& options);
  void CloneDropdowns();
  // Sets the first shown of the shared dropdown, team 0's clone and team 1's clone.
  void ApplyPresetValue(int value);
  // The template of the team clone's option (none for "none" or without clones).
  GameObject* GetPrefab(int team) const;
  void ShowTeam(int team);
  void ShowShared();
  void OnSharedChanged();
  void OnTeamDropdownChanged();

 private:
  int sharedListener_ = -1;
};

class VehicleSwitchVehicleDropdown : public VehicleSwitchDropdown {
 public:
  VehicleSpawner::VehicleSpawnType type = VehicleSpawner::VehicleSpawnType::Jeep;
  template <class V>
  void Reflect(V& v) {
    v("type", type);
  }
  int TypeIndex() const override { return static_cast<int>(type); }
  bool IsTurret() const override { return false; }
};

class VehicleSwitchTurretDropdown : public VehicleSwitchDropdown {
 public:
  TurretSpawner::TurretSpawnType type = TurretSpawner::TurretSpawnType::MachineGun;
  template <class V>
  void Reflect(V& v) {
    v("type", type);
  }
  int TypeIndex() const override { return static_cast<int>(type); }
  bool IsTurret() const override { return true; }
};

}  // namespace fp
