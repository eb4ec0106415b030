/*
 * Carries a weapon index instead of a press: pointer events do nothing, SetSwitchIndex supplies
 * the value, and a missing instance reads as 0.
 */
#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class InputSwitchWeapon : public TouchButton<InputSwitchWeapon, true> {
 public:
  int switchIndex = 0;
  static int SwitchIndex() { return ins ? ins->switchIndex : 0; }
  static void SetSwitchIndex(int v) {
    if (ins) ins->switchIndex = v;
  }
  void PointerDown() override {}
  void PointerUp() override {}
  void OnDisable() override { switchIndex = 0; }
};

}  // namespace fp
