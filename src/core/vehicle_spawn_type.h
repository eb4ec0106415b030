#pragma once
// The vehicle kinds a vehicle spawner makes (`VehicleSpawner::VehicleSpawnType`); each team's
// equipment maps every kind to a vehicle template.
#include "engine/object/reflect.h"

namespace fp {

enum class VehicleSpawnType {
  Jeep = 0, JeepMachineGun = 1, Quad = 2, Tank = 3, AttackHelicopter = 4, AttackPlane = 5, Rhib = 6,
  AttackBoat = 7, BomberPlane = 8, TransportHelicopter = 9, Apc = 10, FT136HAW_Eagle = 11, FT136HAW_Vorn = 12,
  Avenger4L = 13, Avenger2L2A = 14
};
inline constexpr int VEHICLE_SPAWN_TYPE_COUNT = 15;

FP_REFLECT_ENUM(VehicleSpawnType, Jeep, JeepMachineGun, Quad, Tank, AttackHelicopter, AttackPlane, Rhib, AttackBoat,
                BomberPlane, TransportHelicopter, Apc, FT136HAW_Eagle, FT136HAW_Vorn, Avenger4L, Avenger2L2A)

}  // namespace fp
