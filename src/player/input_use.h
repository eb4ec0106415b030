/*
 * Use button read through Flag; dragging the finger lowers the flag that the press raised.
 */
#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class InputUse : public TouchButton<InputUse> {
 public:
  bool setting_ok = false;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void Drag() override { pressedFlag = false; }
};

}  // namespace fp
