#include "editor/flying_camera.h"

#include <cmath>

#include "editor/editor_layers.h"
#include "editor/map_editor_action.h"
#include "editor/me_input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"

namespace fp {

Vector3 FlyingCamera::Normalise(Vector3 a) {
  auto wrap = [](float v) {
    v = v - 360.0f * std::floor(v / 360.0f);
    return v >= 180.0f ? v - 360.0f : v;
  };
  return Vector3(Mathf::Clamp(wrap(a.x), -90.0f, 90.0f), wrap(a.y), 0.0f);
}

}  // namespace fp
