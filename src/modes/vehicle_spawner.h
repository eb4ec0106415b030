#pragma once
// A vehicle spawner. Today it spawns nothing: its spawn hooks are empty; it keeps the last
// vehicle and its respawn rule.
#include "engine/object/component.h"

namespace fp {

class Vehicle;
class SpawnPoint;

class VehicleSpawner : public MonoBehaviour {
 public:
  enum class RespawnType { AfterDestroyed = 0, AfterMoved = 1, Never = 2 };
  enum class VehicleSpawnType {
    Jeep = 0, JeepMachineGun = 1, Quad = 2, Tank = 3, AttackHelicopter = 4, AttackPlane = 5, Rhib = 6,
    AttackBoat = 7, BomberPlane = 8, TransportHelicopter = 9, Apc = 10, FT136HAW_Eagle = 11, FT136HAW_Vorn = 12,
    Avenger4L = 13, Avenger2L2A = 14
  };
  static constexpr int VEHICLE_SPAWN_TYPE_COUNT = 15;

  // A driver got into a vehicle for the first time. When it is the last vehicle this spawner
  // made, it is marked used and, with AfterMoved, the next vehicle is scheduled.
  void FirstDriverEntered(const Ref<Vehicle>& vehicle);
  // A vehicle died. AfterDestroyed schedules the next vehicle; AfterMoved only when the dead
  // vehicle is the last one made and was never used; Never does nothing.
  void VehicleDied(const Ref<Vehicle>& vehicle);

  // Match start; empty today.
  virtual void SpawnVehicleWhenClear() {}

  RespawnType respawnType = RespawnType::AfterDestroyed;
  Ref<Vehicle> lastSpawnedVehicle;
  bool lastSpawnedVehicleHasBeenUsed = false;
  Ref<SpawnPoint> spawnPoint;

  template <class V>
  void Reflect(V& v) {
    v("respawnType", respawnType);
    v("spawnPoint", spawnPoint);
  }

 protected:
  // Empty today.
  virtual void ScheduleNextVehicle() {}

 private:
  bool IsLastSpawned(const Ref<Vehicle>& vehicle) const;
};

}  // namespace fp
