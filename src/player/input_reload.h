/*
 * Reload button read through Flag; dragging also raises the flag.
 */
#pragma once
#include "player/touch_button.h"

namespace fp {

class InputReload : public TouchButton<InputReload> {
 public:
  static bool IsPressed() { return Flag(); }
  void Drag() override { pressedFlag = true; }
};

}  // namespace fp
