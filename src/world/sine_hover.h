#pragma once
// Small components that move, push, spin or ground their own object: placed on object templates
// and scene objects (vehicles, props, effects). Each acts on its own object only; forces are
// accelerations, independent of mass.
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Bobs up and down: local position (0, sin(time x frequency) x amplitude, 0).
class SineHover : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("amplitude", amplitude);
    v("frequency", frequency);
  }
  void Update() override;

  float amplitude = 0.0f;
  float frequency = 0.0f;
};

}  // namespace fp
