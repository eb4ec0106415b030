/*
 * Ends a match for modes that count battalions: WinOnce runs the base win, then RecordBattalions
 * writes what each side keeps into the stored result.
 */
#include "modes/mode_rules.h"

#include "core/game_manager.h"
#include "frontend/overlay_ui.h"
#include "modes/battle_result.h"
#include "modes/game_mode_base.h"
#include "modes/victory_ui.h"

namespace fp::mode_rules {

bool MatchIsOver() { return GameManager::gameOver || VictoryUi::GameHasEnded(); }

std::string TeamName(int team) {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->GetRichTextColorTeamName(team) : std::string(team == 0 ? "BLUE" : "RED");
}

void RecordBattalions(int winner, int blue, int red) {
  BattleResult::AppendBattalionResult(blue, red);
  // With winner 0 the index is 1, so red's count becomes 0; a winner outside 0 and 1 zeroes
  // nothing.
  if (BattleResult::latest && (winner == 0 || winner == 1)) BattleResult::latest->remainingBattalions[static_cast<size_t>(1 - winner)] = 0;
}

void WinOnce(GameModeBase& mode, bool& ended, int winner, int blue, int red) {
  if (ended) return;
  ended = true;
  // The qualified call skips a mode's own Win override, so such an override can call WinOnce
  // without recursing.
  mode.GameModeBase::Win(winner);
  RecordBattalions(winner, blue, red);
}

void Overlay(const std::string& text, float seconds) { OverlayUi::ShowOverlayText(text, seconds); }

}  // namespace fp::mode_rules
