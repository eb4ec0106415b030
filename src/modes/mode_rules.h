#pragma once
// Small rules the battalion-keeping game modes share: whether the match is over, the coloured
// team name of their overlay texts, and the match result with the battalions each side keeps.
#include <string>

namespace fp {

class GameModeBase;

namespace mode_rules {

// The game manager's game-over flag, or the victory screen's end of the match.
bool MatchIsOver();
// The team's name in its rich-text colour, in the current language.
std::string TeamName(int team);
// Adds the battalions left to the stored result; the loser of `winner`'s match keeps none.
void RecordBattalions(int winner, int blue, int red);
// The base's win (the victory screen and the stored result) with the battalions each side keeps,
// once per match: `ended` is the mode's own record of it.
void WinOnce(GameModeBase& mode, bool& ended, int winner, int blue, int red);
// Shows an overlay text for `seconds`.
void Overlay(const std::string& text, float seconds);

}  // namespace mode_rules
}  // namespace fp
