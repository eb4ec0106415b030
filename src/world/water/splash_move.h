#pragma once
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
