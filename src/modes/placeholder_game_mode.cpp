#include "modes/placeholder_game_mode.h"

#include <string>

#include "core/game_manager.h"
#include "engine/runtime/log.h"

namespace fp {

void PlaceholderGameMode::StartGame() {
  started_ = true;
  frames_ = 0;
  Log::Info("Placeholder game mode: team " + std::to_string(winningTeam) + " wins after " +
            std::to_string(winAfterFrames) + " frames");
}

void PlaceholderGameMode::Update() {
  if (!started_ || ended_) return;
  if (++frames_ < winAfterFrames) return;
  ended_ = true;
  // Stands in for the victory screen: no play-on, and the victory camera ends at once.
  if (GameManager::OnWin(winningTeam, false)) GameManager::OnGameEnded();
}

}  // namespace fp
