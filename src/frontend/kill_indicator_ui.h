#pragma once
// The kill-indicator lines of the HUD.
#include "engine/object/component.h"

namespace fp {

class KillIndicatorUi : public MonoBehaviour {
 public:
  static inline Ref<KillIndicatorUi> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Hides every kill-indicator line.
  static void Hide() {
    if (KillIndicatorUi* k = instance.get()) k->HideLines();
  }

 protected:
  virtual void HideLines() {}
};

}  // namespace fp
