/*
 * Turns this object about its local z axis in proportion to one local angle of the target.
 */
#include "vehicles/aiming_wheel.h"

#include <algorithm>
#include <exception>

#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"

namespace fp {

void AimingWheel::Update() {
  Transform* t = target.get();
  if (!t) return;
  const Vector3 e = t->localEulerAngles();
  const float angle = axis == Axis::X ? e.x : axis == Axis::Y ? e.y : e.z;
  Vector3 own = transform()->localEulerAngles();
  // DeltaAngle makes the angle signed: 350 becomes -10, and a multiplier of 5 gives -50.
  own.z = Mathf::DeltaAngle(0.0f, angle) * rotationMultiplier;
  transform()->SetLocalEulerAngles(own);
}

}  // namespace fp
