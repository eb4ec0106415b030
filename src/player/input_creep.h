/*
 * Crawl toggle that outlasts the touch: PointerUp does nothing, so only another press, ForceEnd or
 * disabling the button turns it off.
 */
#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class GameObject;

class InputCreep : public TouchButton<InputCreep, true> {
 public:
  Ref<GameObject> active;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { ForceEnd(); }
  void ForceEnd();
  void RefreshIndicator();
  template <class V>
  void Reflect(V& v) {
    v("active", active);
  }
};

}  // namespace fp
