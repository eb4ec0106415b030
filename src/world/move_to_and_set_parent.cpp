/*
 * Attaches the object to a given transform, or to one picked by index from targets, and resets its
 * local pose.
 */
#include "world/move_to_and_set_parent.h"

#include <exception>

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"

namespace fp {

void MoveToAndSetParent::MoveTo(Transform* t) {
  Transform* own = transform();
  // The parent is set first because the local values below are relative to it; together they put
  // the object exactly on t.
  own->SetParent(t);
  own->SetLocalPosition(Vector3::zero());
  own->SetLocalRotation(Quaternion::identity());
  own->SetLocalScale(Vector3::one());
}

void MoveToAndSetParent::MoveToTargetIndex(int i) {
  if (i < 0 || i >= static_cast<int>(targets.size())) return;
  MoveTo(targets[i].get());
}

}  // namespace fp
