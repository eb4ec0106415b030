#pragma once
#include "engine/object/game_object.h"

namespace fp::app {

// What the program changes in the play page's parameters.
struct MatchSettings {
  // The game mode's template; none: the page's choice (the default point match).
  Ref<GameObject> gameModePrefab;
  // The match's actor count; below 0: the map's suggested count.
  int actorCount = -1;
};

}  // namespace fp::app
