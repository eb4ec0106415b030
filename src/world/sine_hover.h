#pragma once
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
