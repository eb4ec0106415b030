#pragma once
#include "engine/ui/event_system.h"
#include "player/touch_button.h"

namespace fp {

class GameObject;

// Stance toggles: crouch ("squat"), crawl ("creep") and prone. Crouch and crawl turn each other
// off; prone turns crawl off and leaves crouch.
class InputSquat : public TouchButton<InputSquat> {
 public:
  Ref<GameObject> active;
  bool imageFlag = false;
  static bool IsPressed() { return Flag(); }
  void PointerDown() override;
  void PointerUp() override {}
  void OnDisable() override;
  void ForceEnd();
  // Shows or hides the child "ZhanLi" by imageFlag, then flips it.
  void ChangeImage();
  void RefreshIndicator();
  template <class V>
  void Reflect(V& v) {
    v("active", active);
  }
};

}  // namespace fp
