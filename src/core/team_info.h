#pragma once
// One team's equipment for a match: the catalogue weapons its soldiers may carry, the vehicle
// template of each vehicle spawn type, the turret template of each turret spawn type, its skin.
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "core/turret_spawn_type.h"
#include "core/vehicle_spawn_type.h"
#include "engine/object/game_object.h"

namespace fp {

class ActorSkin;
class ModInformation;
class WeaponEntry;

class TeamInfo {
 public:
  using VehicleSpawnType = fp::VehicleSpawnType;
  using TurretSpawnType = fp::TurretSpawnType;

  // No weapon, every vehicle and turret type mapped to none, no skin.
  TeamInfo() = default;

  // Every catalogue entry available by default, the default template of every type, no skin.
  static TeamInfo Default();
  // The actor registry's default template of a type; none without a registry or for a type its
  // list does not reach.
  static Ref<GameObject> DefaultVehicle(size_t type);
  static Ref<GameObject> DefaultTurret(size_t type);

  void AddWeaponEntry(const std::shared_ptr<WeaponEntry>& entry);
  void RemoveWeaponEntry(const std::shared_ptr<WeaponEntry>& entry);
  bool IsWeaponEntryAvailable(const std::shared_ptr<WeaponEntry>& entry) const;

  void SetVehicle(VehicleSpawnType type, const Ref<GameObject>& prefab);
  void SetTurret(TurretSpawnType type, const Ref<GameObject>& prefab);
  Ref<GameObject> GetVehicle(VehicleSpawnType type) const { return vehiclePrefab[static_cast<size_t>(type)]; }
  Ref<GameObject> GetTurret(TurretSpawnType type) const { return turretPrefab[static_cast<size_t>(type)]; }

  // The templates that are set, in the types' order, read afresh at each call (a template that
  // serves two types appears twice).
  std::vector<GameObject*> AvailableVehiclePrefabs() const;
  std::vector<GameObject*> AvailableTurretPrefabs() const;

  // Adds every built-in entry available by default (weapons already in the set stay) and puts
  // the default template on every vehicle and turret type. The skin is not changed.
  void LoadOfficial();
  // Adds a mod's content: its default weapons, its vehicle templates (turret types it leaves
  // empty go back to their defaults) and its skin for this team.
  void AdditiveLoadSingleMod(const ModInformation& mod, int teamIndex);

  // Every catalogue entry this side may use (identity of the catalogue's entries).
  std::set<std::shared_ptr<WeaponEntry>> availableWeapons;
  // Indexed by the spawn type's value; none = that type does not spawn for this team.
  std::array<Ref<GameObject>, VEHICLE_SPAWN_TYPE_COUNT> vehiclePrefab;
  std::array<Ref<GameObject>, TURRET_SPAWN_TYPE_COUNT> turretPrefab;
  // None for the side's default skin.
  std::shared_ptr<ActorSkin> skin;

 private:
  void AddDefaultWeaponsOfMod(const ModInformation& mod);
  void ApplyModVehicleTemplates(const ModInformation& mod);
};

}  // namespace fp
