/*
 * Moves this object between an idle and an aimed pose, following a stored aim value between 0 and
 * 1.
 */
#include "vehicles/aim_transform.h"

#include <algorithm>
#include <exception>

#include "actors/actor.h"
#include "engine/math/mathf.h"
#include "engine/runtime/time.h"

namespace fp {

void AimTransform::LateUpdate() {
  Transform* idle = idleTransform.get();
  Transform* aimed = aimTransform.get();
  Seat* s = userSeat.get();
  Actor* occupant = s ? s->occupant.get() : nullptr;
  // With no seat assigned the target is 1, so the part stays aimed; an empty seat returns it to
  // idle.
  const float target = !s || (occupant && occupant->IsAiming()) ? 1.0f : 0.0f;
  // At the default speed of 5 a full swing takes 0.2 seconds.
  aim = Mathf::MoveTowards(aim, target, changeSpeed * Time::deltaTime());
  if (!idle || !aimed) return;
  const float t = Mathf::SmoothStep(0.0f, 1.0f, aim);
  transform()->SetPosition(Vector3::Lerp(idle->position(), aimed->position(), t));
  transform()->SetRotation(Quaternion::Slerp(idle->rotation(), aimed->rotation(), t));
}

}  // namespace fp
