#pragma once
// The kill-indicator lines of the HUD. Today it draws none, so hiding them does nothing.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class KillIndicatorUi : public SingletonComponent<KillIndicatorUi, SingletonRule::LastWins> {
 public:
  // Forwards to the scene's indicator; empty today.
  static void Hide() {
    if (KillIndicatorUi* k = instance.get()) k->HideLines();
  }

 protected:
  virtual void HideLines() {}
};

}  // namespace fp
