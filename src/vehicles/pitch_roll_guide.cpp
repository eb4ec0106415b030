/*
 * Writes world angles, so the parent's tilt is cancelled; without a parent the yaw is 0.
 */
#include "vehicles/pitch_roll_guide.h"

#include "engine/object/transform.h"

namespace fp {

void PitchRollGuide::LateUpdate() {
  const Transform* parent = transform()->parent();
  transform()->SetEulerAngles(Vector3(0.0f, parent ? parent->eulerAngles().y : 0.0f, 0.0f));
}

}  // namespace fp
