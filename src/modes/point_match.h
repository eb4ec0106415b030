#pragma once
// The point match: kills weighted by the flags each side holds; a 2000-point lead wins.
#include "modes/game_mode_base.h"

namespace fp {

class PointMatch : public GameModeBase {};

}  // namespace fp
