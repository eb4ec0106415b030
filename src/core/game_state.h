#pragma once
// The game's run-wide state in one record: what the game manager and the other subsystems keep
// for the whole run (the statics their classes name, e.g. GameManager::gameOver, are references
// into it). Reset puts every value back to its start and clears the run-wide tables the higher
// subsystems keep; an engine reset calls it, so each test starts from a fresh game.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/event.h"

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

  // ---- Player control, mods, map editor ----
  bool mouseLookPaused = false;
  bool ignoreNumberRowBinds = false;
  bool testingContentMod = false;
  bool contentLoadingFinished = false;
  bool mapEditorTestingMap = false;
  // The touch controls: a finger on the aim area, the aim toggle and the fire button held.
  bool touchAiming = false;
  bool touchStarePressed = false;
  bool touchFirePressed = false;

  // ---- Path finding ----
  int infantryGraphMask = 0;
  int carGraphMask = 0;
  int boatGraphMask = 0;
  bool navCacheGenerationMode = false;

  // ---- Colours and options ----
  std::vector<Color> teamColors{Color(0, 0, 1, 1), Color(1, 0, 0, 1)};
  std::array<Color, 2> bloodColors{Color(0, 0, 1, 1), Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1)};
  // Options::DRAW_DISTANCE_FULL at the start of a run.
  float maxDrawDistance = 0.0f;

  // The one record of the run.
  static GameState& Get();
  // Back to the start of a run: every value above, and the tables of the weapon catalogue, the
  // mods, the scoreboard, the key bindings, the script events and the options' hooks.
  static void Reset();
};

}  // namespace fp
