#pragma once
// Decals and blood drops. This holds what the game core relies on so far: the reset at every
// scene and match start, and the blood colour of each team.
#include <array>

#include "core/game_state.h"
#include "engine/math/color.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class DecalManager : public SingletonComponent<DecalManager> {
 public:

  // Removes every decal of the scene's decal rings.
  static void ResetDecals() {
    if (DecalManager* m = instance.get()) m->ClearDecals();
  }

  // Blood decal colour per team (set with the team colours).
  static inline std::array<Color, 2>& bloodColors = GameState::Get().bloodColors;

 protected:
  virtual void ClearDecals() {}
};

}  // namespace fp
