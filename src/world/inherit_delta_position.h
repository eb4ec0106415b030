#pragma once
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Follows a target's movement since it started, scaled per axis, in the parent's space.
class InheritDeltaPosition : public MonoBehaviour {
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
  Vector3 startLocalPosition;
  Vector3 startTargetOffset;

 private:
  Vector3 TargetInParent() const;
};

}  // namespace fp
