#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Transform;

// Field of view = the x scale of `fovTransform` (an animation drives it).
class CopyCameraFov : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("fovTransform", fovTransform);
  }
  void LateUpdate() override;
  Ref<Transform> fovTransform;
};

}  // namespace fp
