/*
 * Applies separate drag per axis to a rigid body: Awake finds the body and settles the axes, and
 * FixedUpdate applies what DragAcceleration computes.
 */
#include "vehicles/directional_drag_force.h"

#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"

namespace fp {

void DirectionalDragForce::Awake() {
  body_ = GetComponent<Rigidbody>();
  if (!directionMatrixOverride) directionMatrixOverride = transform();
}

Vector3 DirectionalDragForce::DragAcceleration() const {
  Rigidbody* rb = body_.get();
  if (!rb) return {};
  const Transform* axes = directionMatrixOverride ? directionMatrixOverride.get() : transform();
  const Vector3 v = axes->InverseTransformDirection(rb->velocity());
  // With the defaults, a speed of 10 sideways gives -5, but 10 forwards only -1.
  return axes->TransformDirection(Vector3(-sideDrag * v.x, -upwardsDrag * v.y, -forwardDrag * v.z));
}

void DirectionalDragForce::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb) return;
  const Vector3 a = DragAcceleration();
  if (Transform* at = forceApplyPoint.get()) {
    // A point away from the centre of mass also makes the body turn.
    rb->AddForceAtPosition(a, at->position(), ForceMode::Acceleration);
  } else {
    rb->AddForce(a, ForceMode::Acceleration);
  }
}

}  // namespace fp
