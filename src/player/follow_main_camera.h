#pragma once
// Cameras and objects that follow another camera: the background camera that mirrors the main
// camera (with the recoil camera's projection), an object riding on the main camera, and field
// of view read from an animated transform's x scale. A hand-off marker for tests closes the file.
#include "core/singleton_component.h"
#include "engine/math/matrix4x4.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "player/camera_sway.h"
#include "player/look_at_camera.h"
#include "player/mimic_camera.h"
#include "player/parent_to_main_camera.h"

namespace fp {

// Copies the main camera's position, and its rotation with `followRotation`.
class FollowMainCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("followRotation", followRotation);
  }
  void LateUpdate() override;
  bool followRotation = false;
};

}  // namespace fp
