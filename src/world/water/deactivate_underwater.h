#pragma once
// Components that make water look and feel like water, on top of the scene's water queries:
// ripples around moving bodies, a waving low-polygon water mesh, the blue tint of a camera under
// water, objects kept only where they start in (or out of) water, and the moving and spawning
// parts of splash effects.
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Keeps its object active only where it starts in water (or, with invert, only out of water).
class DeactivateUnderwater : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("invert", invert);
  }
  void Start() override;

  bool invert = false;
};

}  // namespace fp
