#pragma once
// The turret kinds a turret spawner makes (`TurretSpawner::TurretSpawnType`); each team's
// equipment maps every kind to a turret template.
#include "engine/object/reflect.h"

namespace fp {

enum class TurretSpawnType { MachineGun = 0, AntiTank = 1, AntiAir = 2 };
inline constexpr int TURRET_SPAWN_TYPE_COUNT = 3;

FP_REFLECT_ENUM(TurretSpawnType, MachineGun, AntiTank, AntiAir)

}  // namespace fp
