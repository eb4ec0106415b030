#pragma once
// Small camera helpers placed on scene objects and templates: an object that rides on whichever
// camera the player sees through (the audio listener), a camera that mirrors another, a gentle
// sway and a camera that turns smoothly towards a target.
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
