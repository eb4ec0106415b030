#include "player/copy_camera_fov.h"

#include "core/game_manager.h"
#include "core/option_toggle.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace fp {

// ---- field of view from a transform's scale

void CopyCameraFov::LateUpdate() {
  Camera* c = GetComponent<Camera>();
  if (c && fovTransform) c->fieldOfView = fovTransform->localScale().x;
}

}  // namespace fp
