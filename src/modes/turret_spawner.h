#pragma once
// A spawn point's turret place. Today it places no turret: both hooks are empty.
#include "engine/object/component.h"

namespace fp {

class TurretSpawner : public MonoBehaviour {
 public:
  enum class TurretSpawnType { MachineGun = 0, AntiTank = 1, AntiAir = 2 };
  static constexpr int TURRET_SPAWN_TYPE_COUNT = 3;

  // Empty today.
  virtual void SpawnTurrets() {}
  // Activates the given team's turret and empties and hides the other team's.
  virtual void ActivateTurret(int team) { (void)team; }
};

}  // namespace fp
