/*
 * Answers which technologies a campaign team owns and turns them into the equipment for a battle.
 * The functions keep no state of their own: reads and writes go through StatusOf to the live
 * campaign state. GenerateTeamInfo walks the weapon, vehicle and turret groups, skips those whose
 * technology is locked, and fills a fresh TeamInfo.
 */
#include "campaign/tech_manager.h"

#include <array>

#include "campaign/campaign_base.h"
#include "campaign/campaign_state.h"
#include "campaign/tech_tree.h"
#include "mods/mod_manager.h"
#include "weapons/weapon_manager.h"

namespace fp {
namespace {

// Null when there is no live state or the team has no entry, as for team -1. The pointer leads
// into a vector, so use it at once and do not keep it.
TechStatus* StatusOf(int team) {
  CampaignState* state = CampaignBase::cachedState.get();
  if (!state || team < 0 || team >= static_cast<int>(state->teamTechStatus.size())) return nullptr;
  return &state->teamTechStatus[static_cast<size_t>(team)];
}

}  // namespace

void TechManager::UnlockTechId(int team, const std::string& id) {
  if (TechStatus* s = StatusOf(team)) s->AddTechId(id);
}

void TechManager::UnlockEntry(int team, const TechTreeEntry& entry) { UnlockTechId(team, entry.techId); }

bool TechManager::IsTechIdUnlocked(int team, const std::string& id) {
  // Tested before the state is looked up, so groups without a technology are available even when
  // there is no state.
  if (id.empty()) return true;
  const TechStatus* s = StatusOf(team);
  return s && s->HasTechId(id);
}

bool TechManager::IsEntryUnlocked(int team, const TechTreeEntry& entry) { return IsTechIdUnlocked(team, entry.techId); }

// A tree without entries counts as completed.
bool TechManager::IsTechTreeCompleted(int team, const TechTree& tree) {
  for (const TechTreeEntry& e : tree.entries)
    if (!IsEntryUnlocked(team, e)) return false;
  return true;
}

TeamInfo TechManager::GenerateTeamInfo(int team, const CampaignTeamPrefabs& prefabs) {
  TeamInfo info;
  for (const CampaignTeamPrefabs::WeaponGroup& group : prefabs.weaponGroups) {
    if (!IsTechIdUnlocked(team, group.techId)) continue;
    for (const std::string& name : group.weaponEntryNames)
      if (auto entry = WeaponManager::GetWeaponEntryByName(name, nullptr)) info.AddWeaponEntry(entry);
  }

  std::array<int, VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT> vehiclePriority;
  vehiclePriority.fill(0);
  // Records which slots are filled, since priority 0 alone cannot tell an empty slot from one
  // filled at 0. An entry of negative priority can therefore still take an empty slot.
  std::array<bool, VehicleSpawner::VEHICLE_SPAWN_TYPE_COUNT> vehicleSet{};
  for (const CampaignTeamPrefabs::VehicleGroup& group : prefabs.vehicleGroups) {
    if (!IsTechIdUnlocked(team, group.techId)) continue;
    for (const CampaignTeamPrefabs::VehicleEntry& e : group.entries) {
      const size_t slot = static_cast<size_t>(e.slot);
      // A negative slot becomes a huge number in the cast, so this one test drops it too.
      if (slot >= vehicleSet.size()) continue;
      // With priorities 1, 3, 3 for one slot, the first is set, the second replaces it and the
      // third is skipped.
      if (vehicleSet[slot] && vehiclePriority[slot] >= e.priority) continue;
      Ref<GameObject> prefab = e.vehicleName.empty() ? TeamInfo::DefaultVehicle(slot)
                                                     : Ref<GameObject>(ModManager::GetVehiclePrefabByName(e.vehicleName, nullptr));
      info.SetVehicle(e.slot, prefab);
      vehicleSet[slot] = true;
      vehiclePriority[slot] = e.priority;
    }
  }

  // Turrets follow the same rule with their own arrays, so equal slot numbers of vehicles and
  // turrets do not compete.
  std::array<int, TurretSpawner::TURRET_SPAWN_TYPE_COUNT> turretPriority;
  turretPriority.fill(0);
  std::array<bool, TurretSpawner::TURRET_SPAWN_TYPE_COUNT> turretSet{};
  for (const CampaignTeamPrefabs::TurretGroup& group : prefabs.turretGroups) {
    if (!IsTechIdUnlocked(team, group.techId)) continue;
    for (const CampaignTeamPrefabs::TurretEntry& e : group.entries) {
      const size_t slot = static_cast<size_t>(e.slot);
      if (slot >= turretSet.size()) continue;
      if (turretSet[slot] && turretPriority[slot] >= e.priority) continue;
      Ref<GameObject> prefab = e.turretName.empty() ? TeamInfo::DefaultTurret(slot)
                                                    : Ref<GameObject>(ModManager::GetTurretPrefabByName(e.turretName, nullptr));
      info.SetTurret(e.slot, prefab);
      turretSet[slot] = true;
      turretPriority[slot] = e.priority;
    }
  }
  return info;
}

}  // namespace fp
