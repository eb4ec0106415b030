#pragma once
// The game manager's run-wide state in one record: what it keeps for the whole run (the statics
// its class names, e.g. GameManager::gameOver, are references into it), with the team colours and
// the draw distance the core keeps beside it. Every other folder keeps its own run-wide state;
// the run's reset (RunReset, called by Engine::Reset) puts this record back to its start.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/event.h"
#include "engine/runtime/std_function.h"

namespace fp {

// The selected soldier model set.
enum class GameMap { Robot = 0, XiangSu = 1, XQDZ = 2 };

struct GameState {
  // ---- Game manager ----
  GameMap gameMap = GameMap::Robot;
  float uiScale = 1.0f;
  bool gameOver = false;
  bool triggeredUfo = false;
  std::string gameLanguage = "cn";
  Event<const std::string&> onLanguageChanged;
  // The local clock's minute (0..59); replaced in tests.
  std::function<int()> localClockMinute;
  // The winning team of the last match that was won (-1 before any).
  int lastMatchWinner = -1;

  // ---- Colours and options ----
  std::vector<Color> teamColors{Color(0, 0, 1, 1), Color(1, 0, 0, 1)};
  // Options::DRAW_DISTANCE_FULL at the start of a run.
  float maxDrawDistance = 0.0f;

  // The one record of the run.
  static GameState& Get();
  // Back to the start of a run; the run's reset calls it.
  static void Reset();
};

}  // namespace fp
