#include "core/team_info.h"

#include <algorithm>

#include "actors/actor_manager.h"
#include "mods/mod_information.h"
#include "mods/mod_manager.h"
#include "mods/skin_content_mod.h"
#include "mods/vehicle_content_mod.h"

namespace fp {

Ref<GameObject> TeamInfo::DefaultVehicle(size_t type) {
  ActorManager* m = ActorManager::instance.get();
  return m && type < m->defaultVehiclePrefabs.size() ? m->defaultVehiclePrefabs[type] : Ref<GameObject>();
}

Ref<GameObject> TeamInfo::DefaultTurret(size_t type) {
  ActorManager* m = ActorManager::instance.get();
  return m && type < m->defaultTurretPrefabs.size() ? m->defaultTurretPrefabs[type] : Ref<GameObject>();
}

TeamInfo TeamInfo::Default() {
  TeamInfo t;
  for (const auto& entry : WeaponManager::allWeapons)
    if (entry && entry->isAvailableByDefault) t.availableWeapons.insert(entry);
  for (size_t i = 0; i < t.vehiclePrefab.size(); ++i) t.vehiclePrefab[i] = DefaultVehicle(i);
  for (size_t i = 0; i < t.turretPrefab.size(); ++i) t.turretPrefab[i] = DefaultTurret(i);
  return t;
}

void TeamInfo::AddWeaponEntry(const std::shared_ptr<WeaponEntry>& entry) {
  if (entry) availableWeapons.insert(entry);
}

void TeamInfo::RemoveWeaponEntry(const std::shared_ptr<WeaponEntry>& entry) { availableWeapons.erase(entry); }

bool TeamInfo::IsWeaponEntryAvailable(const std::shared_ptr<WeaponEntry>& entry) const {
  return availableWeapons.count(entry) > 0;
}

void TeamInfo::SetVehicle(VehicleSpawnType type, const Ref<GameObject>& prefab) {
  vehiclePrefab[static_cast<size_t>(type)] = prefab;
}

void TeamInfo::SetTurret(TurretSpawnType type, const Ref<GameObject>& prefab) {
  turretPrefab[static_cast<size_t>(type)] = prefab;
}

std::vector<GameObject*> TeamInfo::AvailableVehiclePrefabs() const {
  std::vector<GameObject*> out;
  for (const auto& p : vehiclePrefab)
    if (p) out.push_back(p.get());
  return out;
}

std::vector<GameObject*> TeamInfo::AvailableTurretPrefabs() const {
  std::vector<GameObject*> out;
  for (const auto& p : turretPrefab)
    if (p) out.push_back(p.get());
  return out;
}

void TeamInfo::LoadOfficial() {
  for (const auto& entry : WeaponManager::allWeapons)
    if (entry && entry->isAvailableByDefault && !ModManager::GetWeaponEntrySourceMod(entry.get()))
      availableWeapons.insert(entry);
  for (size_t i = 0; i < vehiclePrefab.size(); ++i) vehiclePrefab[i] = DefaultVehicle(i);
  for (size_t i = 0; i < turretPrefab.size(); ++i) turretPrefab[i] = DefaultTurret(i);
}

void TeamInfo::AdditiveLoadSingleMod(const ModInformation& mod, int teamIndex) {
  AddDefaultWeaponsOfMod(mod);
  ApplyModVehicleTemplates(mod);
  if (mod.HasSkinContentMod() && !mod.skinContentMod->skins.empty()) {
    const auto& skins = mod.skinContentMod->skins;
    int last = static_cast<int>(skins.size()) - 1;
    skin = skins[static_cast<size_t>(std::clamp(teamIndex, 0, last))];
  }
}

void TeamInfo::AddDefaultWeaponsOfMod(const ModInformation& mod) {
  for (const auto& entry : WeaponManager::allWeapons)
    if (entry && entry->isAvailableByDefault && ModManager::GetWeaponEntrySourceMod(entry.get()) == &mod)
      availableWeapons.insert(entry);
}

void TeamInfo::ApplyModVehicleTemplates(const ModInformation& mod) {
  if (!mod.HasVehicleContentMod()) return;
  const VehicleContentMod& content = *mod.vehicleContentMod;
  for (size_t i = 0; i < vehiclePrefab.size(); ++i)
    if (GameObject* p = content.GetVehiclePrefab(static_cast<VehicleSpawnType>(i))) vehiclePrefab[i] = p;
  // Turret types the mod leaves empty go back to their defaults.
  for (size_t i = 0; i < turretPrefab.size(); ++i) {
    GameObject* p = content.GetVehiclePrefab(static_cast<TurretSpawnType>(i));
    turretPrefab[i] = p ? Ref<GameObject>(p) : DefaultTurret(i);
  }
}

}  // namespace fp
