/*
 * Copies the vehicle field-of-view option to the camera on the same object, if there is one.
 */
#include "player/vehicle_fov.h"

#include <cmath>
#include <vector>

#include "core/options.h"
#include "engine/render/camera.h"

namespace fp {

void VehicleFov::Apply() {
  if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = Options::GetSlider(OptionSlider::Id::VehicleFov);
}

}  // namespace fp
