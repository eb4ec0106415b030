/*
 * Closes an objective once, when its test first holds, by marking its HUD row and then telling the
 * mode.
 */
#include "missions/raid/raid_objective.h"

#include "modes/objective_entry.h"
#include "missions/raid/raid_mode.h"

namespace fp {

bool SpecOpsObjective::CompleteObjective() {
  ObjectiveEntry* entry = objective.get();
  if (entry && entry->isCompleted) return false;
  if (entry) entry->SetCompleted();
  if (specOps) specOps->OnObjectiveCompleted(this);
  return true;
}

void SpecOpsObjective::Update() {
  ObjectiveEntry* entry = objective.get();
  if (entry && !entry->isCompleted && IsCompletedTest()) CompleteObjective();
}

// A missing row counts as done, so an objective without one never holds up a check.
bool SpecOpsObjective::IsDone() const {
  const ObjectiveEntry* entry = objective.get();
  return !entry || entry->isCompleted || entry->isFailed;
}

}  // namespace fp
