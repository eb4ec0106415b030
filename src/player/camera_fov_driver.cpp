/*
 * Blends the camera's field of view from the driver's x scale; at the defaults, a scale of 0.5
 * gives 45.
 */
#include "player/camera_fov_driver.h"

#include "engine/math/mathf.h"
#include "engine/render/camera.h"

namespace fp {

void CameraFovDriver::LateUpdate() {
  Camera* c = GetComponent<Camera>();
  if (c && driver) c->fieldOfView = Mathf::Lerp(fov0, fov1, driver->localScale().x);
}

}  // namespace fp
