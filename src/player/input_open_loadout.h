/*
 * Loadout button whose state is queried through the base's ReadAndClear.
 */
#pragma once
#include "player/touch_button.h"

namespace fp {

class InputOpenLoadout : public TouchButton<InputOpenLoadout> {
 public:
  static bool IsPressed() { return ReadAndClear(); }
};

}  // namespace fp
