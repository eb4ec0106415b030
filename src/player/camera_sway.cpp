#include "player/camera_sway.h"

#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/observer_camera.h"

namespace fp {

// ---- CameraSway

Vector3 CameraSway::SwayOffset(float magnitude, float frequency, float time) {
  const float ft = frequency * time;
  return Vector3(Mathf::Sin(31.0f * ft), Mathf::Sin(83.0f * ft), Mathf::Sin(23.0f * ft)) * magnitude;
}

void CameraSway::Update() { transform()->SetPosition(startPosition + SwayOffset(magnitude, frequency, Time::time())); }

}  // namespace fp
