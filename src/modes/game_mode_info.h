/*
 * Holds the level's base references as plain data; SetupOwnersAttackDefend compares each spawn
 * point with them to choose its owner, and an empty reference matches no point.
 */
#pragma once
#include "core/singleton_component.h"

namespace fp {

class SpawnPoint;

// The level's main bases for the attack-and-defend layouts.
class GameModeInfo : public SingletonComponent<GameModeInfo, SingletonRule::LastWins> {
 public:
  Ref<SpawnPoint> defenderMainBase, defenderBase2, defenderBase3, attackerBase, kingOfTheHillBase;
  template <class V>
  void Reflect(V& v) {
    v("defenderMainBase", defenderMainBase);
    v("defenderBase2", defenderBase2);
    v("defenderBase3", defenderBase3);
    v("attackerBase", attackerBase);
    v("kingOfTheHillBase", kingOfTheHillBase);
  }
};

}  // namespace fp
