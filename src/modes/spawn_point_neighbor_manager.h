#pragma once
// The neighbour graph of the spawn points with its land and water connection tables.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class SpawnPointNeighborManager : public SingletonComponent<SpawnPointNeighborManager> {
 public:
  // Sets up every spawn point's neighbours and the connection tables at match start.
  virtual void StartGame() {}
};

}  // namespace fp
