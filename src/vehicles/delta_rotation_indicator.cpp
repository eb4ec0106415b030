/*
 * Turns a gauge needle by the relative rotation of two transforms.
 */
#include "vehicles/delta_rotation_indicator.h"

#include "engine/math/quaternion.h"
#include "vehicles/mod_guard.h"

namespace fp {

void DeltaRotationIndicator::Update() {
  RunModGuarded("delta rotation indicator", [&] {
    Transform* a = target.get();
    Transform* b = relativeTo.get();
    if (!a || !b) return;
    const Vector3 e = (a->rotation() * Quaternion::Inverse(b->rotation())).eulerAngles();
    // A difference of -10 degrees arrives as 350, which with unit axes is the same needle pose.
    transform()->SetLocalEulerAngles(indicatorRotationAxis * Vector3::Dot(e, targetRotationAxis));
  });
}

}  // namespace fp
