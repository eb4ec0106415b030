#include "player/fps_actor_controller.h"

#include "actors/actor.h"
#include "engine/object/transform.h"

namespace fp {

void FpsActorController::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  Transform* body = actor ? actor->transform() : transform();
  body->SetPositionAndRotation(position, rotation);
  facingDirection = rotation * Vector3::forward();
}

}  // namespace fp
