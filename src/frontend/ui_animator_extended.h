#pragma once
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Blends its object's scale and rotation between two ends by a curve over a looping period.
class UiAnimatorExtended : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("startScale", startScale);
    v("endScale", endScale);
    v("startRotation", startRotation);
    v("endRotation", endRotation);
    v("periodTime", periodTime);
    v("phaseOffset", phaseOffset);
  }
  void Update() override;

  Vector3 startScale = Vector3::one(), endScale = Vector3::one();
  Vector3 startRotation, endRotation;
  AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
  float periodTime = 1.0f;
  float phaseOffset = 0.0f;
};

}  // namespace fp
