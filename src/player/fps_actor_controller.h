#pragma once
// The player's controller. This holds what the game core relies on so far.
#include "engine/object/component.h"

namespace fp {

class Actor;

class FpsActorController : public MonoBehaviour {
 public:
  static inline Ref<FpsActorController> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Disables the first- and third-person cameras (the spectator camera takes over).
  virtual void DisableCameras() {}
  // Whether the cursor is free of the view (a menu or a script unlocked it); wheel bindings are
  // off meanwhile.
  virtual bool IsCursorFree() const { return false; }
  // The player's weapon is fully aimed through its scope: the view blacks out briefly.
  virtual void StartScopeBlackout() {}

  // The player's actor.
  Ref<Actor> actor;
};

}  // namespace fp
