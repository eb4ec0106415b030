#pragma once
// The neighbour graph of the spawn points. Today it builds none: the match start is empty.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class SpawnPointNeighborManager : public SingletonComponent<SpawnPointNeighborManager, SingletonRule::LastWins> {
 public:
  // Empty today.
  virtual void StartGame() {}
};

}  // namespace fp
