#pragma once
// Shows its target (a warning) exactly while the game is not connected to a workshop service:
// in this edition, always.
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class SteamNotConnectedWarning : public MonoBehaviour {
 public:
  Ref<GameObject> target;
  template <class V>
  void Reflect(V& v) {
    v("target", target);
  }
  void Awake() override;
  void Update() override;
};

}  // namespace fp
