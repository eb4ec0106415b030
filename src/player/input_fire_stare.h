/*
 * Keeps the aim state in a static flag, so it can be read or ended with no button alive; lifting
 * the finger leaves it unchanged.
 */
#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

// The aim toggle.
class InputFireStare : public TouchButton<InputFireStare> {
 public:
  static inline bool isPressed = false;
  bool setting_ok = false;
  static bool IsPressed() { return isPressed; }
  void Awake() override;
  void OnDestroy() override;
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { isPressed = false; }
  static void ForceEndStare() { isPressed = false; }

 private:
  int sceneListener_ = -1;
};

}  // namespace fp
