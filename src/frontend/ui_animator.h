#pragma once
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Scales and turns its object by a curve over a looping period of game time.
class UiAnimator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("scale", scale);
    v("rotation", rotation);
    v("periodTime", periodTime);
  }
  void Update() override;

  Vector3 scale = Vector3::one();
  Vector3 rotation;
  // Set by code; the straight line from (0, 0) to (1, 1) until then.
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  float periodTime = 1.0f;
};

}  // namespace fp
