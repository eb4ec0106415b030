/*
 * Lays a transform over a world target's screen point; the rotation is set before the target
 * check, so a label without a target still turns with the camera.
 */
#include "frontend/actor_info.h"

#include "core/game_manager.h"
#include "engine/render/camera.h"

namespace fp {

void FollowOnScreen(Transform* self, const Transform* target) {
  Camera* cam = GameManager::GetMainCamera();
  if (!cam || !self) return;
  self->SetRotation(cam->transform()->rotation());
  if (!target) return;
  const Vector3 screen = cam->WorldToScreenPoint(target->position());
  self->SetPosition(Vector3(screen.x, screen.y, 0.0f));
}

}  // namespace fp
