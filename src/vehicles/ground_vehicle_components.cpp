#include "vehicles/ground_vehicle_components.h"

#include "engine/object/component_registry.h"
#include "vehicles/arcade_car.h"
#include "vehicles/car.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_horn.h"
#include "vehicles/mortar.h"
#include "vehicles/mounted_stabilized_turret.h"
#include "vehicles/owner_indicator.h"
#include "vehicles/seat_weapon_parts.h"
#include "vehicles/tank.h"
#include "vehicles/tank_turret.h"
#include "vehicles/vehicle_control.h"
#include "vehicles/vehicle_parts.h"
#include "vehicles/car_wheel.h"
#include "vehicles/mounted_turret.h"
#include "vehicles/mounted_weapon.h"
#include "world/sound_bank.h"

namespace fp {

void RegisterGroundVehicleComponents() {
  ComponentRegistry::Register<ArcadeCar>("ArcadeCar");
  ComponentRegistry::Register<CarWheel>("CarWheel");
  ComponentRegistry::Register<Car>("Car");
  ComponentRegistry::Register<CarController>("CarController");
  ComponentRegistry::Register<Tank>("Tank");
  ComponentRegistry::Register<TankTurret>("TankTurret");
  ComponentRegistry::Register<MountedStabilizedTurret>("MountedStabilizedTurret");
  ComponentRegistry::Register<Mortar>("Mortar");
  ComponentRegistry::Register<OwnerIndicator>("OwnerIndicator");
  ComponentRegistry::Register<AimTransform>("AimTransform");
  ComponentRegistry::Register<AimingWheel>("AimingWheel");
  ComponentRegistry::Register<RocketPodShaderController>("RocketPodShaderController");
  ComponentRegistry::Register<ActivateForSeatWeapon>("ActivateForSeatWeapon");
  ComponentRegistry::Register<MountedStabilizedTurretUIAimIndicator>("MountedStabilizedTurretUIAimIndicator");
  ComponentRegistry::Register<VehicleControl>("VehicleControl");
  ComponentRegistry::Register<CountermeasureStatusIndicator>("CountermeasureStatusIndicator");
  ComponentRegistry::Register<Shifter>("Shifter");
  ComponentRegistry::Register<UnlockWheels>("UnlockWheels");
  ComponentRegistry::Register<MountedWeapon>("MountedWeapon");
  ComponentRegistry::Register<MountedTurret>("MountedTurret");
  ComponentRegistry::Register<CarHorn>("CarHorn");
  ComponentRegistry::Register<AutoRepairVehicleWeapon>("AutoRepairVehicleWeapon");
}

}  // namespace fp
