#pragma once
// Clear a point: done when the attackers own it or every defender is dead.
#include "missions/raid/raid_scenario.h"

namespace fp {

class ClearScenario : public SpecOpsScenario {
 public:
  bool IsCompletedTest() override;
  void Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) override;
  bool DetectionTest() override;
  // No area-clear line: clearing the point is the objective itself.
  void OnAllDefendersDead() override {}

  int attackerTeam = 0, defenderTeam = 1;
};

}  // namespace fp
