/*
 * Button queried through the base's ReadAndClear; a drag lowers the flag that the press raised.
 */
#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class InputTps : public TouchButton<InputTps> {
 public:
  bool setting_ok = false;
  static bool IsPressed() { return ReadAndClear(); }
  void PointerDown() override;
  void Drag() override { pressedFlag = false; }
};

}  // namespace fp
