/*
 * Places the object at its start position plus three sines of game time, so offsets never add up
 * and no axis strays further than the magnitude.
 */
#include "player/camera_sway.h"

#include "engine/math/mathf.h"
#include "engine/runtime/time.h"

namespace fp {

Vector3 CameraSway::SwayOffset(float magnitude, float frequency, float time) {
  const float ft = frequency * time;
  return Vector3(Mathf::Sin(31.0f * ft), Mathf::Sin(83.0f * ft), Mathf::Sin(23.0f * ft)) * magnitude;
}

void CameraSway::Update() { transform()->SetPosition(startPosition + SwayOffset(magnitude, frequency, Time::time())); }

}  // namespace fp
