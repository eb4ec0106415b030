#pragma once
// Places a turret for each team at a spawn point; the owner's turret is the one active.
#include "engine/object/component.h"

namespace fp {

class TurretSpawner : public MonoBehaviour {
 public:
  enum class TurretSpawnType { MachineGun = 0, AntiTank = 1, AntiAir = 2 };
  static constexpr int TURRET_SPAWN_TYPE_COUNT = 3;

  // Instantiates each team's turret (this spawner's template or the default of its type), inactive.
  virtual void SpawnTurrets() {}
  // Activates the given team's turret and empties and hides the other team's.
  virtual void ActivateTurret(int team) { (void)team; }
};

}  // namespace fp
