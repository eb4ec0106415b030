/*
 * Eases a marker's world rotation towards the direction of travel, using the body found in Awake.
 */
#include "vehicles/heading_guide.h"

#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"

namespace fp {

void HeadingGuide::Awake() { body = GetComponentInParent<Rigidbody>(); }

void HeadingGuide::LateUpdate() {
  Transform* t = transform();
  Quaternion goal = t->parent() ? t->parent()->rotation() : Quaternion::identity();
  if (Rigidbody* rb = body.get()) {
    const Vector3 v = rb->velocity();
    // A near-zero velocity gives no steady direction, so the parent's rotation stays the goal.
    if (v.magnitude() > MIN_SPEED) goal = Quaternion::LookRotation(v, rb->transform()->up());
  }
  t->SetRotation(Quaternion::RotateTowards(t->rotation(), goal, TURN_RATE * Time::deltaTime()));
}

}  // namespace fp
