/*
 * Keeps the single state record in a function-local static, built on first use, and restores it by
 * assigning a newly built one.
 */
#include "core/game_state.h"

#include "core/options.h"
#include "engine/runtime/run_reset.h"

namespace fp {
namespace {

GameState Fresh() {
  GameState s;
  s.maxDrawDistance = Options::DRAW_DISTANCE_FULL;
  return s;
}

const bool kGameStateReset = RunReset::Add("GameState", [] { GameState::Reset(); });

}  // namespace

GameState& GameState::Get() {
  static GameState state = Fresh();
  return state;
}

// Assigns into the existing record instead of replacing it, so references bound to its fields stay
// valid after a reset.
void GameState::Reset() { Get() = Fresh(); }

}  // namespace fp
