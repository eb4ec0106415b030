#pragma once
// A needle showing the rotation between two objects: every frame the Euler angles (0..360) of
// target's rotation relative to relativeTo's, weighted by targetRotationAxis, turn the needle about
// indicatorRotationAxis. With the defaults a needle turns about its Z by the yaw difference.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

namespace fp {

class DeltaRotationIndicator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("relativeTo", relativeTo);
    v("targetRotationAxis", targetRotationAxis);
    v("indicatorRotationAxis", indicatorRotationAxis);
  }

  void Update() override;

  Ref<Transform> target, relativeTo;
  Vector3 targetRotationAxis{0.0f, 1.0f, 0.0f};
  Vector3 indicatorRotationAxis{0.0f, 0.0f, 1.0f};
};

}  // namespace fp
