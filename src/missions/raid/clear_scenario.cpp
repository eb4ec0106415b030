/*
 * Opens the point for capture at the start, then judges detection and completion from its owner
 * and the scenario's actors.
 */
#include "missions/raid/clear_scenario.h"

#include "actors/actor.h"
#include "modes/capture_point.h"
#include "modes/objective_ui.h"
#include "missions/raid/raid_mode.h"

namespace fp {

void ClearScenario::Initialize(SpecOpsMode* mode, SpawnPoint* spawnPoint) {
  SpecOpsScenario::Initialize(mode, spawnPoint);
  attackerTeam = mode ? mode->attackingTeam : 0;
  defenderTeam = mode ? mode->defendingTeam : 1;
  if (auto* cp = dynamic_cast<CapturePoint*>(spawnPoint)) cp->canCapture = true;
  objective = ObjectiveUi::CreateObjective("Clear " + spawnPoint->shortName, SpawnPointObjectivePosition());
}

bool ClearScenario::DetectionTest() {
  const auto* cp = dynamic_cast<const CapturePoint*>(spawn.get());
  // Losing the point to anyone, not just the attackers, counts as detection; a spawn point that is
  // no CapturePoint never does.
  return cp && cp->owner != defenderTeam;
}

bool ClearScenario::IsCompletedTest() {
  if (const SpawnPoint* sp = spawn.get(); sp && sp->owner == attackerTeam) return true;
  // Null entries count as dead.
  for (const Ref<Actor>& a : actors)
    if (a && !a->dead) return false;
  return true;
}

}  // namespace fp
