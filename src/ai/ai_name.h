#pragma once
// Puts a bot's name over its head in its team's colour.
#include "engine/object/component.h"

namespace fp {

class Transform;

class AIName : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("nameParent", nameParent);
  }
  // The text under `nameParent` shows the soldier's name, red for team 1, else blue.
  void Start() override;
  Ref<Transform> nameParent;
};

}  // namespace fp
