#pragma once
// Components that make water look and feel like water, on top of the scene's water queries:
// ripples around moving bodies, a waving low-polygon water mesh, the blue tint of a camera under
// water, objects kept only where they start in (or out of) water, and the moving and spawning
// parts of splash effects.
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Moves its local position by localVelocity every second.
class SplashMove : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("localVelocity", localVelocity);
  }
  void Update() override;

  Vector3 localVelocity{0.0f, 0.0f, 1.0f};
};

}  // namespace fp
