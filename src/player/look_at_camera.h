#pragma once
#include "engine/object/component.h"

namespace fp {

class Camera;
class Transform;

// While its camera is enabled it turns towards the target at `turnSpeed` (a blend per second).
class LookAtCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("turnSpeed", turnSpeed);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<Transform> target;
  float turnSpeed = 10.0f;
  Ref<Camera> camera;
};

}  // namespace fp
