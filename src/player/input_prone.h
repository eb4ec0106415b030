/*
 * Prone toggle kept in pressedFlag: PointerUp does nothing, so the state lasts until the next
 * press, a ForceEnd call or the button being disabled.
 */
#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class GameObject;

class InputProne : public TouchButton<InputProne> {
 public:
  Ref<GameObject> active;
  bool imageFlag = false;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { ForceEnd(); }
  void ForceEnd();
  void ChangeImage();
  void RefreshIndicator();
  template <class V>
  void Reflect(V& v) {
    v("active", active);
  }
};

}  // namespace fp
