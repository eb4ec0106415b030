#pragma once
// The neighbour graph of the spawn points with its land and water connection tables.
#include "engine/object/component.h"

namespace fp {

class SpawnPointNeighborManager : public MonoBehaviour {
 public:
  static inline Ref<SpawnPointNeighborManager> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Sets up every spawn point's neighbours and the connection tables at match start.
  virtual void StartGame() {}
};

}  // namespace fp
