#pragma once
// The player's controller. This holds what the game core relies on so far.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class Actor;

class FpsActorController : public SingletonComponent<FpsActorController, SingletonRule::LastWins> {
 public:
  // When the spectator camera takes over; empty today (the controller has no cameras yet).
  virtual void DisableCameras() {}
  // Whether the cursor is free of the view (a menu or a script unlocked it); wheel bindings are
  // off meanwhile.
  virtual bool IsCursorFree() const { return false; }

  // The player's actor.
  Ref<Actor> actor;

  template <class V>
  void Reflect(V& v) {
    v("actor", actor);
  }
};

}  // namespace fp
