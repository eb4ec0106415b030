#include "modes/vehicle_spawner.h"

#include <array>
#include <stdexcept>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "modes/spawn_point.h"
#include "scripting/vornscript_manager.h"
#include "vehicles/vehicle.h"

namespace fp {

void VehicleSpawner::Awake() {
  if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
  if (prefab) GameManager::SetupVehiclePrefab(prefab.get());
  if (!HasInvokable("SpawnVehicleWhenClear")) RegisterInvokable("SpawnVehicleWhenClear", [this] { SpawnVehicleWhenClear(); });
}

int VehicleSpawner::GetOwner() const { return spawnPoint ? spawnPoint->owner : 0; }

// The team's equipment is made in the menu, before any map's registry exists, so a type it leaves
// empty takes the map registry's default (what the team's default equipment would hold there).
GameObject* VehicleSpawner::GetPrefab(int team, VehicleSpawnType type) {
  GameManager* gm = GameManager::instance.get();
  if (!gm || team < 0 || team > 1) return nullptr;
  if (GameObject* t = gm->session.teamInfo.team[static_cast<size_t>(team)].GetVehicle(type).get()) return t;
  ActorManager* am = ActorManager::instance.get();
  const auto i = static_cast<size_t>(type);
  return am && i < am->defaultVehiclePrefabs.size() ? am->defaultVehiclePrefabs[i].get() : nullptr;
}

GameObject* VehicleSpawner::GetPrefab() const {
  const int team = GetOwner();
  if (team == -1) return nullptr;
  if (prefab) return prefab.get();
  return GetPrefab(team, typeToSpawn);
}

Vehicle* VehicleSpawner::SpawnVehicleAt(const Vector3& position, const Quaternion& rotation, int team, VehicleSpawnType type) {
  GameObject* t = GetPrefab(team, type);
  if (!t) return nullptr;
  GameObject* go = Instantiate(t, position, rotation);
  if (!go) return nullptr;
  go->SetActive(true);
  return go->GetComponentInChildren<Vehicle>(true);
}

// Blocked when something on the blocking layers lies within the template vehicle's avoidance size.
bool VehicleSpawner::AreaIsClear(GameObject* vehiclePrefab) const {
  const Vehicle* v = vehiclePrefab ? vehiclePrefab->GetComponentInChildren<Vehicle>(true) : nullptr;
  const float radius = v ? v->GetAvoidanceCoarseRadius() : DEFAULT_CLEAR_RADIUS;
  std::array<Collider*, 1> overlapBuffer{};
  return Physics::OverlapSphereNonAlloc(transform()->position(), radius, overlapBuffer, SPAWN_BLOCK_MASK) == 0;
}

void VehicleSpawner::SpawnVehicleWhenClear() {
  // 1, 2
  if (GameObject* t = GetPrefab()) {
    if (!t->GetComponentInChildren<Vehicle>(true)) {
      Log::Error("Vehicle prefab " + t->name() + " has no vehicle component");
    } else if (AreaIsClear(t)) {
      SpawnVehicle();
      return;
    }
  }
  // 3: a neutral owner, a broken template or a blocked spot: try again shortly.
  Invoke("SpawnVehicleWhenClear", RETRY_DELAY);
}

Vehicle* VehicleSpawner::SpawnVehicle() {
  GameObject* t = GetPrefab();
  if (!t) return nullptr;
  GameObject* go = Instantiate(t, transform()->position(), transform()->rotation());
  if (!go) return nullptr;
  go->SetActive(true);
  Vehicle* v = go->GetComponentInChildren<Vehicle>(true);
  lastSpawnedVehicle = v;
  // The vehicle tells this spawner of its first driver and its death; Never gives no auto damage.
  if (v) v->SetSpawner(this);
  lastSpawnedVehicleHasBeenUsed = false;
  if (v) VornscriptManager::events().onVehicleSpawn.Invoke(v, this);
  return v;
}

bool VehicleSpawner::HasAvailableVehicle() const {
  const Vehicle* v = lastSpawnedVehicle.get();
  return v && !lastSpawnedVehicleHasBeenUsed && !v->isLocked && !v->dead && !v->burning && !v->claimedBySquad &&
         !v->claimedByPlayer;
}

bool VehicleSpawner::HasAvailableRoamingVehicle() const {
  return HasAvailableVehicle() && lastSpawnedVehicle->aiType == Vehicle::AiType::Roam;
}

bool VehicleSpawner::TypeIsAircraft(VehicleSpawnType type) {
  return type == VehicleSpawnType::AttackHelicopter || type == VehicleSpawnType::AttackPlane ||
         type == VehicleSpawnType::BomberPlane || type == VehicleSpawnType::TransportHelicopter;
}

// With an own template its vehicle answers; a failure while asking it is logged and answers false.
bool VehicleSpawner::AskPrefab(bool (Vehicle::*query)() const) const {
  try {
    const Vehicle* v = prefab->GetComponentInChildren<Vehicle>(true);
    if (!v) throw std::runtime_error("the template " + prefab->name() + " has no vehicle");
    return (v->*query)();
  } catch (const std::exception& e) {
    Log::Exception(e, "asking a vehicle spawner's template");
    return false;
  }
}

bool VehicleSpawner::VehiclePrefabIsAircraft() const {
  return prefab ? AskPrefab(&Vehicle::IsAircraft) : TypeIsAircraft(typeToSpawn);
}

bool VehicleSpawner::VehiclePrefabIsWatercraft() const {
  return prefab ? AskPrefab(&Vehicle::IsWatercraft) : TypeIsWatercraft(typeToSpawn);
}

bool VehicleSpawner::IsTransportType() const {
  if (prefab) return false;
  return typeToSpawn == VehicleSpawnType::Jeep || typeToSpawn == VehicleSpawnType::Quad || typeToSpawn == VehicleSpawnType::Rhib;
}

void VehicleSpawner::ScheduleNextVehicle() {
  CancelInvoke("SpawnVehicleWhenClear");
  Invoke("SpawnVehicleWhenClear", spawnTime);
}

bool VehicleSpawner::IsLastSpawned(const Ref<Vehicle>& vehicle) const {
  // Same handle slot means the same object; a null handle is never "the last vehicle".
  return vehicle.rawSlot() && vehicle.rawSlot() == lastSpawnedVehicle.rawSlot();
}

void VehicleSpawner::FirstDriverEntered(const Ref<Vehicle>& vehicle) {
  if (!IsLastSpawned(vehicle)) return;
  lastSpawnedVehicleHasBeenUsed = true;
  if (respawnType == RespawnType::AfterMoved) ScheduleNextVehicle();
}

void VehicleSpawner::VehicleDied(const Ref<Vehicle>& vehicle) {
  switch (respawnType) {
    case RespawnType::AfterDestroyed:
      ScheduleNextVehicle();
      break;
    case RespawnType::AfterMoved:
      if (IsLastSpawned(vehicle) && !lastSpawnedVehicleHasBeenUsed) ScheduleNextVehicle();
      break;
    case RespawnType::Never:
      break;
  }
}

}  // namespace fp
