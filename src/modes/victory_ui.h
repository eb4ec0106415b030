#pragma once
// The end-of-match screen: victory or defeat, the experience credit, the hand-over of the match
// end to the game manager, then play going on behind the graphics or the player's victory camera.
#include "core/singleton_component.h"

namespace fp {

class VictoryUi : public SingletonComponent<VictoryUi, SingletonRule::LastWins> {
 public:
  // Ends the match for `winner` once; `allowContinue` lets play go on behind the graphics.
  static void EndGame(int winner, bool allowContinue);
  static bool GameHasEnded();
  // The graphics fade in fully (after the victory camera's pan), or only peek in (play goes on).
  void FadeInVictoryGraphics();
  void PeekVictoryGraphics();

  bool gameEnded = false;

  template <class V>
  void Reflect(V& v) {
    (void)v;
  }
};

}  // namespace fp
