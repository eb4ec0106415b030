/*
 * Fills the component registry with the ground vehicle types, each under a string equal to its
 * class name. A lookup by one of these names can find its type only after the function has run.
 */
#include "vehicles/ground_vehicle_components.h"

#include "engine/object/component_registry.h"
#include "vehicles/activate_for_seat_weapon.h"
#include "vehicles/aim_transform.h"
#include "vehicles/aiming_wheel.h"
#include "vehicles/arcade_car.h"
#include "vehicles/auto_repair_vehicle_weapon.h"
#include "vehicles/car.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_horn.h"
#include "vehicles/car_wheel.h"
#include "vehicles/countermeasure_status_indicator.h"
#include "vehicles/mortar.h"
#include "vehicles/mounted_stabilized_turret.h"
#include "vehicles/mounted_stabilized_turret_ui_aim_indicator.h"
#include "vehicles/mounted_turret.h"
#include "vehicles/mounted_weapon.h"
#include "vehicles/owner_indicator.h"
#include "vehicles/rocket_pod_shader_controller.h"
#include "vehicles/shifter.h"
#include "vehicles/tank.h"
#include "vehicles/tank_turret.h"
#include "vehicles/unlock_wheels.h"
#include "vehicles/vehicle_control.h"
#include "world/sound_bank.h"

namespace fp {

// A new component needs its header included above as well as an entry here, because the template
// is instantiated with the type itself. The key is a plain string: renaming a class does not
// change it.
void RegisterGroundVehicleComponents() {
  ComponentRegistry::Register<ArcadeCar>("ArcadeCar");
  ComponentRegistry::Register<CarWheel>("CarWheel");
  // Car and ArcadeCar are separate drive models with separate entries; Car lists its wheel
  // colliders in its own data, while CarWheel components add themselves to their vehicle.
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
  // This entry covers the base class itself; a derived control such as ControlSurface is not
  // registered by it.
  ComponentRegistry::Register<VehicleControl>("VehicleControl");
  ComponentRegistry::Register<CountermeasureStatusIndicator>("CountermeasureStatusIndicator");
  ComponentRegistry::Register<Shifter>("Shifter");
  ComponentRegistry::Register<UnlockWheels>("UnlockWheels");
  ComponentRegistry::Register<MountedWeapon>("MountedWeapon");
  ComponentRegistry::Register<MountedTurret>("MountedTurret");
  // CarHorn has its own entry although it derives from MountedWeapon, since its Shoot differs.
  ComponentRegistry::Register<CarHorn>("CarHorn");
  ComponentRegistry::Register<AutoRepairVehicleWeapon>("AutoRepairVehicleWeapon");
}

}  // namespace fp
