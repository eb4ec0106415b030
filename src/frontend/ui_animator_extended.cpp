/*
 * Turns game time plus an offset into a looped fraction, and uses the curve's value there to blend
 * scale and rotation from start to end.
 */
#include "frontend/ui_animator_extended.h"

#include "engine/math/mathf.h"
#include "engine/runtime/time.h"

namespace fp {

void UiAnimatorExtended::Update() {
  if (periodTime <= 0.0f) return;
  // At 2.5 s with offset 0.25 and period 1, x is 0.75.
  const float x = std::fmod(Time::time() + phaseOffset, periodTime) / periodTime;
  const float b = Mathf::Clamp01(curve.Evaluate(x));
  transform()->SetLocalScale(startScale + (endScale - startScale) * b);
  transform()->SetLocalEulerAngles(startRotation + (endRotation - startRotation) * b);
}

}  // namespace fp
