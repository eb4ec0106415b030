/*
 * Picks the camera in use each late update and reparents the object only when that camera is not
 * its parent yet, so local offsets are cleared at the switch and not every frame.
 */
#include "player/parent_to_main_camera.h"

#include "core/game_manager.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "player/fps_actor_controller.h"
#include "player/observer_camera.h"

namespace fp {

Camera* ParentToMainCamera::CameraToFollow() {
  // A spectator camera that is missing or inactive falls through to the player, and a player
  // without an active camera to the main camera.
  if (SpectatorCamera* spectator = SpectatorCamera::instance.get())
    if (Camera* c = spectator->camera.get(); c && c->isActiveAndEnabled()) return c;
  if (FpsActorController* player = FpsActorController::instance.get())
    if (Camera* c = player->GetActiveCamera()) return c;
  return GameManager::GetMainCamera();
}

void ParentToMainCamera::LateUpdate() {
  Camera* c = CameraToFollow();
  if (!c || !c->isActiveAndEnabled()) return;
  Transform* t = transform();
  if (t->parent() == c->transform()) return;
  t->SetParent(c->transform(), false);
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalRotation(Quaternion::identity());
}

void ParentToMainCamera::ForceDetatch() { transform()->SetParent(nullptr, true); }

}  // namespace fp
