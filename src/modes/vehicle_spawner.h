#pragma once
// Spawns a vehicle at match start and again by its respawn rule.
#include "engine/object/component.h"

namespace fp {

class Vehicle;
class SpawnPoint;

class VehicleSpawner : public MonoBehaviour {
 public:
  enum class RespawnType { AfterDestroyed = 0, AfterMoved = 1, Never = 2 };

  // A driver got into a vehicle for the first time. When it is the last vehicle this spawner
  // made, it is marked used and, with AfterMoved, the next vehicle is scheduled.
  void FirstDriverEntered(const Ref<Vehicle>& vehicle);
  // A vehicle died. AfterDestroyed schedules the next vehicle; AfterMoved only when the dead
  // vehicle is the last one made and was never used; Never does nothing.
  void VehicleDied(const Ref<Vehicle>& vehicle);

  // Spawns the vehicle when the spawn area is clear, else retries every second.
  virtual void SpawnVehicleWhenClear() {}

  RespawnType respawnType = RespawnType::AfterDestroyed;
  Ref<Vehicle> lastSpawnedVehicle;
  bool lastSpawnedVehicleHasBeenUsed = false;
  Ref<SpawnPoint> spawnPoint;

 protected:
  // Schedules the spawner's next vehicle.
  virtual void ScheduleNextVehicle() {}

 private:
  bool IsLastSpawned(const Ref<Vehicle>& vehicle) const;
};

}  // namespace fp
