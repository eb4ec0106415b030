#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class GameObject;

class InputSlowmotion : public TouchButton<InputSlowmotion> {
 public:
  Ref<GameObject> image;  // shown while slow motion is on
  static bool IsPressed() { return ReadAndClear(); }
  void PointerDown() override;
  void OnDisable() override;
  template <class V>
  void Reflect(V& v) {
    v("image", image);
  }
};

}  // namespace fp
