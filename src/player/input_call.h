#pragma once
#include "player/touch_button.h"

namespace fp {

// The squad call button: its three queried flags are set only through their setters; the
// pointer keeps a separate down flag.
class InputCall : public TouchButton<InputCall> {
 public:
  bool isPressed = false, held = false, release = false;
  static bool IsPressed() { return ins && ins->isPressed; }
  static bool Held() { return ins && ins->held; }
  static bool Release() { return ins && ins->release; }
  static void SetIsPressed(bool v) {
    if (ins) ins->isPressed = v;
  }
  static void SetHeld(bool v) {
    if (ins) ins->held = v;
  }
  static void SetRelease(bool v) {
    if (ins) ins->release = v;
  }
};

}  // namespace fp
