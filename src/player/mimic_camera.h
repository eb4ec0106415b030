#pragma once
#include "engine/object/component.h"

namespace fp {

class Camera;

// Copies the field of view and the enabled state of the main camera (with `mimicMain`, also its
// position and rotation) or of `parentCamera`.
class MimicCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("mimicMain", mimicMain);
    v("parentCamera", parentCamera);
  }
  void Awake() override;
  void LateUpdate() override;

  bool mimicMain = true;
  Ref<Camera> parentCamera;
  Ref<Camera> camera;
};

}  // namespace fp
