#include "vehicles/ground_vehicle_components.h"

#include "engine/object/component_registry.h"
#include "vehicles/car_horn.h"
#include "vehicles/mounted_turret.h"
#include "vehicles/mounted_weapon.h"

namespace fp {

void RegisterGroundVehicleComponents() {
  ComponentRegistry::Register<MountedWeapon>("MountedWeapon");
  ComponentRegistry::Register<MountedTurret>("MountedTurret");
  ComponentRegistry::Register<CarHorn>("CarHorn");
  ComponentRegistry::Register<AutoRepairVehicleWeapon>("AutoRepairVehicleWeapon");
}

}  // namespace fp
