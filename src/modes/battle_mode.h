#pragma once
// The battalion mode: per-team battalions of tickets, bled by holding too few flags.
#include "modes/game_mode_base.h"

namespace fp {

class BattleMode : public GameModeBase {};

}  // namespace fp
