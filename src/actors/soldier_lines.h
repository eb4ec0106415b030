#pragma once
// Soldiers standing in two lines facing each other across the middle of the map: the render
// scene's and the level tests' way to put both sides on the ground without a game mode.
#include <vector>

#include "engine/object/game_object.h"

namespace fp {

class Actor;

// Spawns `perTeam` soldiers of each side from its template (index = team) in a line across the
// map, team 0 at z = -lineDistance facing +z, team 1 at +lineDistance facing -z, each on the level
// ground under its place, 3 m apart; registers each with the actor registry. Returns them, team 0
// first.
std::vector<Actor*> SpawnSoldierLines(const std::vector<Ref<GameObject>>& prefabs, int perTeam, float lineDistance);

}  // namespace fp
