/*
 * Awake stores the body and its starting drags, and FixedUpdate rebuilds both drags from them and
 * the local velocity.
 */
#include "vehicles/aircraft_drag.h"

#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/rigidbody.h"

namespace fp {

void AircraftDrag::Awake() {
  body_ = GetComponent<Rigidbody>();
  if (Rigidbody* rb = body_.get()) {
    baseDrag = rb->drag();
    baseAngularDrag = rb->angularDrag();
  }
}

void AircraftDrag::FixedUpdate() {
  Rigidbody* rb = body_.get();
  if (!rb) return;
  const Vector3 v = transform()->InverseTransformDirection(rb->velocity());
  const float x = Mathf::Abs(v.x), y = Mathf::Abs(v.y), z = Mathf::Abs(v.z);
  // Starting from the base keeps steps from adding up: base 0.1, forward gain 0.01 and 50 m/s
  // ahead give 0.6.
  rb->SetDrag(baseDrag + x * sideDragGain + y * upDragGain + z * forwardDragGain);
  rb->SetAngularDrag(baseAngularDrag + x * sideAngularDragGain + y * upAngularDragGain + z * forwardAngularDragGain);
}

}  // namespace fp
