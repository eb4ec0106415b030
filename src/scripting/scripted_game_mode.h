#pragma once
// The game mode whose hooks a script provides; the game-mode tester adds it to a script-driven
// mode's object. Until scripts hook into it, it plays as the game-mode base does.
#include "modes/game_mode_base.h"

namespace fp {

class ScriptedGameMode : public GameModeBase {
 public:
  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
  }
};

}  // namespace fp
