#include "player/vehicle_fov.h"

#include <cmath>
#include <vector>

#include "actors/actor.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/player_fp_parent.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

// ---- vehicle field of view

void VehicleFov::Apply() {
  if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = Options::GetSlider(OptionSlider::Id::VehicleFov);
}

}  // namespace fp
