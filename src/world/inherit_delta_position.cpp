/*
 * Start records where the object and its target stand in the parent's space, and LateUpdate adds
 * the target's scaled displacement to that start.
 */
#include "world/inherit_delta_position.h"

#include <exception>

#include "engine/object/transform.h"

namespace fp {

Vector3 InheritDeltaPosition::TargetInParent() const {
  const Transform* t = target.get();
  // Without a target, Start's subtraction then leaves startTargetOffset at its existing value.
  if (!t) return startLocalPosition + startTargetOffset;
  const Transform* parent = transform()->parent();
  return parent ? parent->InverseTransformPoint(t->position()) : t->position();
}

void InheritDeltaPosition::Start() {
  startLocalPosition = transform()->localPosition();
  startTargetOffset = TargetInParent() - startLocalPosition;
}

void InheritDeltaPosition::LateUpdate() {
  if (!target) return;
  // On one axis: own start 1 and target start 4 store offset 3; target now at 6 gives 2, and
  // multiplier 0.5 places the object at 2.
  const Vector3 moved = TargetInParent() - startLocalPosition - startTargetOffset;
  transform()->SetLocalPosition(startLocalPosition + Vector3::Scale(moved, multiplier));
}

}  // namespace fp
