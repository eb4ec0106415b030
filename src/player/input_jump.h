/*
 * Jump button whose flag is also raised by a drag or through SetIsPressed, which does nothing
 * while no instance exists.
 */
#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class InputJump : public TouchButton<InputJump> {
 public:
  bool setting_ok = false;
  static bool IsPressed() { return Flag(); }
  static void SetIsPressed(bool v) {
    if (ins) ins->pressedFlag = v;
  }
  void PointerDown() override;
  void Drag() override { pressedFlag = true; }
};

}  // namespace fp
