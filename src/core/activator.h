#pragma once
// Level switches: an activator turns one group of objects on and another off when triggered; a
// kick activator is one that the player's kick triggers (its object carries a collider on LAYER).
#include <vector>

#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp::LevelSystem {

class Activator : public MonoBehaviour {
 public:
  // Every object of objectsToActivate is set active, then every one of objectsToDeactivate inactive.
  virtual void Trigger();

  std::vector<Ref<GameObject>> objectsToActivate, objectsToDeactivate;

  template <class V>
  void Reflect(V& v) {
    v("objectsToActivate", objectsToActivate);
    v("objectsToDeactivate", objectsToDeactivate);
  }
};

}  // namespace fp::LevelSystem
