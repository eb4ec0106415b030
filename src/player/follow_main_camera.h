#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Copies the main camera's position, and its rotation with `followRotation`.
class FollowMainCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("followRotation", followRotation);
  }
  void LateUpdate() override;
  bool followRotation = false;
};

}  // namespace fp
