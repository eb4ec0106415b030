/*
 * Feeds the looped fraction of game time to the curve and multiplies both scale and rotation by
 * the result.
 */
#include "frontend/ui_animator.h"

#include "engine/runtime/time.h"
#include "frontend/ui_animator_extended.h"

namespace fp {

void UiAnimator::Update() {
  // A zero period would make the division below meaningless, so the transform stays as it is.
  if (periodTime <= 0.0f) return;
  const float a = curve.Evaluate(std::fmod(Time::time(), periodTime) / periodTime);
  transform()->SetLocalScale(scale * a);
  transform()->SetLocalEulerAngles(rotation * a);
}

}  // namespace fp
