#pragma once
// The kill camera canvas shown after the player's death.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class KillCamera : public SingletonComponent<KillCamera> {
 public:
  // Hides the kill camera canvas.
  static void Hide() {
    if (KillCamera* k = instance.get()) k->HideCanvas();
  }

 protected:
  virtual void HideCanvas() {}
};

}  // namespace fp
