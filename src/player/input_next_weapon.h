/*
 * Next-weapon button whose state is queried through the base's ReadAndClear.
 */
#pragma once
#include "player/touch_button.h"

namespace fp {

class InputNextWeapon : public TouchButton<InputNextWeapon> {
 public:
  static bool IsPressed() { return ReadAndClear(); }
};

}  // namespace fp
