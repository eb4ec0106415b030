#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class GameObject;

// The run toggle.
class InputRun : public TouchButton<InputRun> {
 public:
  bool isPressed = false;
  bool setting_ok = false;
  Ref<InputRun> runUI;  // a second run button that mirrors this one
  Ref<GameObject> img_active, img_active2, img_no_active, img_no_active2;
  static bool IsPressed() { return ins && ins->isPressed; }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override { ForceEndStare(); }
  // Running off, images "off".
  void ForceEndStare();
  void ShowImages();
  template <class V>
  void Reflect(V& v) {
    v("runUI", runUI);
    v("img_active", img_active);
    v("img_active2", img_active2);
    v("img_no_active", img_no_active);
    v("img_no_active2", img_no_active2);
  }
};

}  // namespace fp
