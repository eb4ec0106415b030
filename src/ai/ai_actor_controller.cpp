#include "ai/ai_actor_controller.h"

#include "actors/actor.h"
#include "engine/object/transform.h"

namespace fp {

Vector3 AiActorController::LookDirection(const Vector3& point) const {
  Vector3 from = actor ? actor->transform()->position() : transform()->position();
  Vector3 d = point - from;
  return d.sqrMagnitude() > 0.0f ? d.normalized() : facingDirection;
}

}  // namespace fp
