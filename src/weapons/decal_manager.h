#pragma once
// Decals and blood drops. This holds what the game core relies on so far: the reset at every
// scene and match start (an empty hook today: there are no decals yet) and the blood colour of
// each team.
#include <array>

#include "core/game_state.h"
#include "engine/math/color.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class DecalManager : public SingletonComponent<DecalManager, SingletonRule::LastWins> {
 public:

  // Forwards to the scene's decal manager, whose clearing is empty today.
  static void ResetDecals() {
    if (DecalManager* m = instance.get()) m->ClearDecals();
  }

  // Blood decal colour per team (set with the team colours).
  static inline std::array<Color, 2>& bloodColors = GameState::Get().bloodColors;

 protected:
  virtual void ClearDecals() {}
};

}  // namespace fp
