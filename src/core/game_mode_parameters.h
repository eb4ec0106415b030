/*
 * Carries one match's choices as plain values inside MatchSession, from which the match start
 * reads them. The template and the flags decide which of its steps do any work, and Reflect hands
 * every field to a visitor under its own name, so the same list serves whatever visitor is passed
 * in.
 */
#pragma once
// The settings of one match. The constructor gives the record's own defaults; the game manager
// resets a match to its own defaults (balance 0.5, game length 2, 50 actors ...) separately.
#include <array>

#include "core/reflect_array.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

// The numbers are fixed explicitly, and the reflection line below repeats every enumerator, so a
// new mode has to be added in both places.
enum class GameModeType { PointMatch = 0, Domination = 1, Skirmish = 2, SpecOps = 3, Haunted = 4, Battalion = 5, Test = 6 };
FP_REFLECT_ENUM(GameModeType, PointMatch, Domination, Skirmish, SpecOps, Haunted, Battalion, Test)

class GameModeParameters {
 public:
  GameModeParameters() = default;

  // Required for a match: when it is null, GameManager::StartGame logs an error and returns to the
  // menu before running any step.
  Ref<GameObject> gameModePrefab;
  float balance = 0.0f;
  bool useConquestRules = false;
  std::array<int, 2> conquestBattalions{0, 0};
  bool playerHasAllWeapons = true;
  bool reverseMode = false;
  bool nightMode = false;
  // Takes the place of the time-of-day start in StartGame rather than adding to it.
  bool halloweenMode = false;
  bool noVehicles = false;
  bool noTurrets = false;
  bool configFlags = false;
  bool bloodExplosions = false;
  // Team 1 gets the red player template in SpawnPlayer; any other value gets the default one.
  int playerTeam = 0;
  int respawnTime = 5;
  int actorCount = 0;
  int gameLength = 1;
  int loadedLevelEntry = 0;

  // A field added to the class stays invisible to visitors until it gets a line here.
  template <class V>
  void Reflect(V& v) {
    v("gameModePrefab", gameModePrefab);
    v("balance", balance);
    v("useConquestRules", useConquestRules);
    ReflectArray(v, "conquestBattalions", conquestBattalions);
    v("playerHasAllWeapons", playerHasAllWeapons);
    v("reverseMode", reverseMode);
    v("nightMode", nightMode);
    v("halloweenMode", halloweenMode);
    v("noVehicles", noVehicles);
    v("noTurrets", noTurrets);
    v("configFlags", configFlags);
    v("bloodExplosions", bloodExplosions);
    v("playerTeam", playerTeam);
    v("respawnTime", respawnTime);
    v("actorCount", actorCount);
    v("gameLength", gameLength);
    v("loadedLevelEntry", loadedLevelEntry);
  }
};

}  // namespace fp
