#include "modes/vehicle_spawner.h"

namespace fp {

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
