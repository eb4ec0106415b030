/*
 * Wraps camera angles, then limits pitch: 270 becomes -90, while 190 wraps to -170 and clamps to
 * -90.
 */
#include "editor/flying_camera.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace fp {

Vector3 FlyingCamera::Normalise(Vector3 a) {
  auto wrap = [](float v) {
    v = v - 360.0f * std::floor(v / 360.0f);
    return v >= 180.0f ? v - 360.0f : v;
  };
  return Vector3(Mathf::Clamp(wrap(a.x), -90.0f, 90.0f), wrap(a.y), 0.0f);
}

}  // namespace fp
