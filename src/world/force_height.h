#pragma once
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Holds its object at world height `height`, late each frame.
class ForceHeight : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("height", height);
  }
  void LateUpdate() override;

  float height = 0.0f;
};

}  // namespace fp
