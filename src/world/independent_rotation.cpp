/*
 * Stores a ground-flattened heading and reapplies it each LateUpdate, after the parent has turned
 * in Update. The seat, when bound, decides when the heading is captured and dropped.
 */
#include "world/independent_rotation.h"

#include <exception>

#include "core/extensions.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "vehicles/seat.h"

namespace fp {

void IndependentRotation::Hold() {
  heldForward = Extensions::ToGround(transform()->forward()).normalized();
  isHolding = true;
}

void IndependentRotation::Awake() {
  if (!onlyWhenSeatTaken) Hold();
}

void IndependentRotation::LateUpdate() {
  if (Seat* seat = onlyWhenSeatTaken.get()) {
    if (!seat->IsOccupied()) {
      // Dropping the hold makes the next occupant capture a fresh heading.
      isHolding = false;
      return;
    }
    if (!isHolding) Hold();
  } else if (!isHolding) {
    return;
  }
  Transform* parent = transform()->parent();
  const Vector3 up = parent ? parent->up() : Vector3::up();
  const Vector3 f = Vector3::ProjectOnPlane(heldForward, up);
  // A heading parallel to the parent's up projects to nothing, leaving no direction to look along,
  // so the rotation stays as it is.
  if (f.sqrMagnitude() < 1e-12f) return;
  transform()->SetRotation(Quaternion::LookRotation(f, up));
}

}  // namespace fp
