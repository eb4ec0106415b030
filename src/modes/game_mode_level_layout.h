/*
 * Carries one mode kind's flag ownership as plain data: FindLevelLayout picks a layout by
 * gameMode, and ApplyLevelLayout copies its lists into the spawn points.
 */
#pragma once
#include <vector>

#include "core/game_mode_parameters.h"
#include "engine/object/component.h"

namespace fp {

class SpawnPoint;

// A level's owners and ghost points for one mode kind.
class GameModeLevelLayout : public MonoBehaviour {
 public:
  GameModeType gameMode = GameModeType::PointMatch;
  // When false, points in neither colour list become neutral instead of keeping their own default.
  bool useDefaultOwners = true;
  std::vector<Ref<SpawnPoint>> blueSpawns, redSpawns, ghostSpawns, deactivatedSpawns;
  template <class V>
  void Reflect(V& v) {
    v("gameMode", gameMode);
    v("useDefaultOwners", useDefaultOwners);
    v("blueSpawns", blueSpawns);
    v("redSpawns", redSpawns);
    v("ghostSpawns", ghostSpawns);
    v("deactivatedSpawns", deactivatedSpawns);
  }
};

}  // namespace fp
