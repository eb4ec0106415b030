/*
 * Holds a single result in a static pointer, where null means that no match has been recorded
 * since the last pop or run reset.
 */
#include "modes/battle_result.h"

#include "engine/runtime/run_reset.h"

namespace fp {

namespace {

// The run's reset forgets the last battle's result.
const bool kBattleResultReset = RunReset::Add("BattleResult", [] {
  BattleResult::latest.reset();
});

}  // namespace

void BattleResult::SetWinner(int team) {
  // A new object also clears the battalion data of the match before.
  latest = std::make_unique<BattleResult>();
  latest->winningTeam = team;
}

void BattleResult::AppendBattalionResult(int blue, int red) {
  // Battalion counts need a stored winner to attach to; without one they are dropped.
  if (!latest) return;
  latest->gameModeSupportsBattalions = true;
  latest->remainingBattalions = {blue, red};
}

bool BattleResult::HasResult() { return latest != nullptr; }

void BattleResult::PopResult() { latest.reset(); }

}  // namespace fp
