#pragma once
// PLACEHOLDER game mode, used until the real game modes exist: once the match has started it
// counts frames and then declares `winningTeam` the winner and ends the match as the victory
// screen would.
#include "modes/game_mode_base.h"

namespace fp {

class PlaceholderGameMode : public GameModeBase {
 public:
  void StartGame() override;
  void Update() override;

  int winAfterFrames = 60;
  int winningTeam = 0;

  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
    v("winAfterFrames", winAfterFrames);
    v("winningTeam", winningTeam);
  }

 private:
  bool started_ = false;
  bool ended_ = false;
  int frames_ = 0;
};

}  // namespace fp
