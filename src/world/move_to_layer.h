#pragma once
#include <utility>
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Puts its object on a physics layer when created.
class MoveToLayer : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("layer", layer);
  }
  void Awake() override;

  int layer = 0;
};

}  // namespace fp
