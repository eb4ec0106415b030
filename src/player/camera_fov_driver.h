#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Transform;

// Field of view = Lerp(fov0, fov1, x scale of `driver`).
class CameraFovDriver : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("driver", driver);
    v("fov0", fov0);
    v("fov1", fov1);
  }
  void LateUpdate() override;
  Ref<Transform> driver;
  float fov0 = 30.0f;
  float fov1 = 60.0f;
};

}  // namespace fp
