/*
 * Writes the transform's local x scale to the camera's field of view as it is, without limits.
 */
#include "player/copy_camera_fov.h"

#include "engine/render/camera.h"

namespace fp {

void CopyCameraFov::LateUpdate() {
  Camera* c = GetComponent<Camera>();
  if (c && fovTransform) c->fieldOfView = fovTransform->localScale().x;
}

}  // namespace fp
