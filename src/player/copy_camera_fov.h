#pragma once
// Cameras and objects that follow another camera: the background camera that mirrors the main
// camera (with the recoil camera's projection), an object riding on the main camera, and field
// of view read from an animated transform's x scale. A hand-off marker for tests closes the file.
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
