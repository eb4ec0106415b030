#pragma once
// The kill camera canvas shown after the player's death. Today there is no canvas, so hiding it
// does nothing.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class KillCamera : public SingletonComponent<KillCamera, SingletonRule::LastWins> {
 public:
  // Forwards to the scene's kill camera; empty today.
  static void Hide() {
    if (KillCamera* k = instance.get()) k->HideCanvas();
  }

 protected:
  virtual void HideCanvas() {}
};

}  // namespace fp
