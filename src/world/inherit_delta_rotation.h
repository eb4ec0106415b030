#pragma once
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Local Euler angles := the target's local Euler angles x multiplier + its own at start.
class InheritDeltaRotation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("multiplier", multiplier);
  }
  void Start() override;
  void LateUpdate() override;

  Ref<Transform> target;
  Vector3 multiplier = Vector3::one();
  Vector3 startLocalEuler;
};

}  // namespace fp
