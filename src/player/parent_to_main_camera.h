#pragma once
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Camera;

// After all per-frame updates the object becomes a child of the camera in use, at zero local
// position and rotation: the enabled spectator camera, else the player's active camera, else the
// game's main camera.
class ParentToMainCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    (void)v;
  }
  void LateUpdate() override;
  // The camera the object follows now, or none.
  static Camera* CameraToFollow();
  // Leaves the current camera (its seat camera is going away); the next frame picks one again.
  void ForceDetatch();
};

}  // namespace fp
