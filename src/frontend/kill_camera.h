#pragma once
// The kill camera canvas shown after the player's death.
#include "engine/object/component.h"

namespace fp {

class KillCamera : public MonoBehaviour {
 public:
  static inline Ref<KillCamera> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Hides the kill camera canvas.
  static void Hide() {
    if (KillCamera* k = instance.get()) k->HideCanvas();
  }

 protected:
  virtual void HideCanvas() {}
};

}  // namespace fp
