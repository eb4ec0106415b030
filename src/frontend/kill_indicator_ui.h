#pragma once
// The kill-indicator lines of the HUD.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class KillIndicatorUi : public SingletonComponent<KillIndicatorUi> {
 public:
  // Hides every kill-indicator line.
  static void Hide() {
    if (KillIndicatorUi* k = instance.get()) k->HideLines();
  }

 protected:
  virtual void HideLines() {}
};

}  // namespace fp
