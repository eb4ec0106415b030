#pragma once
// The vehicle script types' proxy classes: vehicles and four of their kinds, seats, spawners and
// resupply crates, reference proxies over the game's own components. The fixed-wing kind keeps
// its family class: its host class shares its name with the geometric plane of the value types,
// so its header never meets theirs.
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "scripting/proxies/scene_object_proxies.h"
#include "vehicles/animation_driven_vehicle.h"
#include "vehicles/arcade_car.h"
#include "vehicles/boat.h"
#include "vehicles/helicopter.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/resupply_crate.h"

namespace fp {

using VehicleProxy = ComponentProxy<Vehicle, ProxyIndex("Vehicle")>;
using ArcadeCarProxy = ComponentProxy<ArcadeCar, ProxyIndex("Car")>;
using HelicopterProxy = ComponentProxy<Helicopter, ProxyIndex("Helicopter")>;
using BoatProxy = ComponentProxy<Boat, ProxyIndex("Boat")>;
using AnimationDrivenVehicleProxy = ComponentProxy<AnimationDrivenVehicle, ProxyIndex("AnimationDrivenVehicle")>;
using SeatProxy = ComponentProxy<Seat, ProxyIndex("Seat")>;
using TurretSpawnerProxy = ComponentProxy<TurretSpawner, ProxyIndex("TurretSpawner")>;
using VehicleSpawnerProxy = ComponentProxy<VehicleSpawner, ProxyIndex("VehicleSpawner")>;
using ResupplyCrateProxy = ComponentProxy<ResupplyCrate, ProxyIndex("ResupplyCrate")>;

#define FP_VEHICLE_PROXY_CLASS(scriptName, cls) \
  template <>                                   \
  struct ProxyClassOf<ProxyIndex(scriptName)> { \
    using type = cls;                           \
  };
FP_VEHICLE_PROXY_CLASS("Vehicle", VehicleProxy)
FP_VEHICLE_PROXY_CLASS("Car", ArcadeCarProxy)
FP_VEHICLE_PROXY_CLASS("Helicopter", HelicopterProxy)
FP_VEHICLE_PROXY_CLASS("Boat", BoatProxy)
FP_VEHICLE_PROXY_CLASS("AnimationDrivenVehicle", AnimationDrivenVehicleProxy)
FP_VEHICLE_PROXY_CLASS("Seat", SeatProxy)
FP_VEHICLE_PROXY_CLASS("TurretSpawner", TurretSpawnerProxy)
FP_VEHICLE_PROXY_CLASS("VehicleSpawner", VehicleSpawnerProxy)
FP_VEHICLE_PROXY_CLASS("ResupplyCrate", ResupplyCrateProxy)
#undef FP_VEHICLE_PROXY_CLASS

// Whether the vehicle is of the fixed-wing kind (written where that kind's header can be seen).
bool IsAirplane(const Vehicle* vehicle);

}  // namespace fp
