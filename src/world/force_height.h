#pragma once
// Small components that move, push, spin or ground their own object: placed on object templates
// and scene objects (vehicles, props, effects). Each acts on its own object only; forces are
// accelerations, independent of mass.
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
