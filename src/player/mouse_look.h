#pragma once
// The first-person mouse look.
#include "core/game_state.h"
#include "engine/object/component.h"

namespace fp {

class MouseLook : public MonoBehaviour {
 public:
  // Set while the game is paused, cleared on resume and on every scene load; while set the
  // mouse look does not turn the view.
  static inline bool& paused = GameState::Get().mouseLookPaused;
};

}  // namespace fp
