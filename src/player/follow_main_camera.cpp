#include "player/follow_main_camera.h"

#include "core/game_manager.h"
#include "core/option_toggle.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace fp {

// ---- FollowMainCamera

void FollowMainCamera::LateUpdate() {
  Camera* main = GameManager::GetMainCamera();
  if (!main) return;
  const Transform* from = main->transform();
  if (followRotation) transform()->SetPositionAndRotation(from->position(), from->rotation());
  else transform()->SetPosition(from->position());
}

}  // namespace fp
