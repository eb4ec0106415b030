/*
 * Moves its own object onto the main camera's position in LateUpdate, optionally taking the
 * rotation too, and stays put while no main camera exists.
 */
#include "player/follow_main_camera.h"

#include "core/game_manager.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace fp {

void FollowMainCamera::LateUpdate() {
  Camera* main = GameManager::GetMainCamera();
  if (!main) return;
  const Transform* from = main->transform();
  if (followRotation) transform()->SetPositionAndRotation(from->position(), from->rotation());
  else transform()->SetPosition(from->position());
}

}  // namespace fp
