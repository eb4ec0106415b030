#pragma once
// The vehicle and turret templates a content mod brings, per spawn type.
#include <map>

#include "engine/object/game_object.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"

namespace fp {

class VehicleContentMod {
 public:
  // The mod's template for the type, or none.
  GameObject* GetVehiclePrefab(VehicleSpawner::VehicleSpawnType type) const {
    auto it = vehicles.find(type);
    return it == vehicles.end() ? nullptr : it->second.get();
  }
  GameObject* GetVehiclePrefab(TurretSpawner::TurretSpawnType type) const {
    auto it = turrets.find(type);
    return it == turrets.end() ? nullptr : it->second.get();
  }

  std::map<VehicleSpawner::VehicleSpawnType, Ref<GameObject>> vehicles;
  std::map<TurretSpawner::TurretSpawnType, Ref<GameObject>> turrets;
};

}  // namespace fp
