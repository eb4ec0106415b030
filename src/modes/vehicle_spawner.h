#pragma once
// A vehicle spawner keeps one vehicle of its owner's team standing at its spot and replaces it by
// its respawn rule. The owner is the team of the spawn point that claimed it (team 0 without one);
// the vehicle comes from the spawner's own template or from the team's equipment.
#include <cstdint>

#include "core/vehicle_spawn_type.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Vehicle;
class SpawnPoint;

class VehicleSpawner : public MonoBehaviour {
 public:
  enum class RespawnType { AfterDestroyed = 0, AfterMoved = 1, Never = 2 };
  using VehicleSpawnType = fp::VehicleSpawnType;
  static constexpr int VEHICLE_SPAWN_TYPE_COUNT = fp::VEHICLE_SPAWN_TYPE_COUNT;
  // Layers 8, 10 and 12: what blocks a spawn.
  static constexpr int SPAWN_BLOCK_MASK = 5376;
  static constexpr float RETRY_DELAY = 1.0f;
  // The clear test's radius for a template without a vehicle.
  static constexpr float DEFAULT_CLEAR_RADIUS = 2.0f;

  // Creation hides the spawner's own marker and registers its delayed spawn.
  void Awake() override;

  // The claiming spawn point's owner; team 0 without one.
  int GetOwner() const;
  // None while the owner is neutral; the own template when set; else the team's of this type.
  GameObject* GetPrefab() const;
  static GameObject* GetPrefab(int team, VehicleSpawnType type);
  static Vehicle* SpawnVehicleAt(const Vector3& position, const Quaternion& rotation, int team, VehicleSpawnType type);

  // Spawns now when the spot is clear; otherwise (no template, a broken one, blocked) tries again
  // in RETRY_DELAY seconds.
  virtual void SpawnVehicleWhenClear();
  // The new vehicle, or none without a template.
  Vehicle* SpawnVehicle();
  // The last vehicle exists, no driver has entered it yet, and it is not locked, dead, burning or
  // claimed by a squad or the player.
  bool HasAvailableVehicle() const;
  // An available vehicle that roams.
  bool HasAvailableRoamingVehicle() const;

  bool VehiclePrefabIsAircraft() const;
  bool VehiclePrefabIsWatercraft() const;
  static bool TypeIsWatercraft(VehicleSpawnType type) { return type == VehicleSpawnType::Rhib || type == VehicleSpawnType::AttackBoat; }
  static bool TypeIsAircraft(VehicleSpawnType type);
  bool IsTransportType() const;

  // A driver got into a vehicle for the first time. When it is the last vehicle this spawner
  // made, it is marked used and, with AfterMoved, the next vehicle is scheduled.
  void FirstDriverEntered(const Ref<Vehicle>& vehicle);
  // A vehicle died. AfterDestroyed schedules the next vehicle; AfterMoved only when the dead
  // vehicle is the last one made and was never used; Never does nothing.
  void VehicleDied(const Ref<Vehicle>& vehicle);

  float spawnTime = 16.0f;
  RespawnType respawnType = RespawnType::AfterDestroyed;
  VehicleSpawnType typeToSpawn = VehicleSpawnType::Jeep;
  Ref<GameObject> prefab;
  Ref<Vehicle> lastSpawnedVehicle;
  bool lastSpawnedVehicleHasBeenUsed = false;
  Ref<SpawnPoint> spawnPoint;
  uint8_t priority = 0;
  bool isRelevantPathfindingPointForBoats = true;

  template <class V>
  void Reflect(V& v) {
    v("spawnTime", spawnTime);
    v("respawnType", respawnType);
    v("typeToSpawn", typeToSpawn);
    v("prefab", prefab);
    v("spawnPoint", spawnPoint);
    v("priority", priority);
    v("isRelevantPathfindingPointForBoats", isRelevantPathfindingPointForBoats);
  }

 protected:
  // Cancels a pending spawn of this spawner and spawns again after spawnTime.
  virtual void ScheduleNextVehicle();

 private:
  bool AreaIsClear(GameObject* vehiclePrefab) const;
  bool AskPrefab(bool (Vehicle::*query)() const) const;
  bool IsLastSpawned(const Ref<Vehicle>& vehicle) const;
};

FP_REFLECT_ENUM(VehicleSpawner::RespawnType, AfterDestroyed, AfterMoved, Never)

}  // namespace fp
