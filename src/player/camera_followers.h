#pragma once
// Cameras and objects that follow another camera: the background camera that mirrors the main
// camera (with the recoil camera's projection), an object riding on the main camera, and field
// of view read from an animated transform's x scale. A hand-off marker for tests closes the file.
#include "core/singleton_component.h"
#include "engine/math/matrix4x4.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "player/camera_utilities.h"

namespace fp {

class Camera;
class Transform;

// The main camera's mirror that draws the background; its HDR follows the options, and the
// recoil camera may hand it a projection that it applies before every cull.
class BackgroundCamera : public SingletonComponent<BackgroundCamera, SingletonRule::LastWins, MimicCamera> {
 public:
  template <class V>
  void Reflect(V& v) {
    MimicCamera::Reflect(v);
  }
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;
  void SetProjectionMatrix(const Matrix4x4& matrix);
  // The stored projection on the camera (run before the camera culls: after the frame's updates).
  void ApplyProjection();

  bool hasProjection = false;
  Matrix4x4 projection;
};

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

// Field of view = the x scale of `fovTransform` (an animation drives it).
class CopyCameraFov : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("fovTransform", fovTransform);
  }
  void LateUpdate() override;
  Ref<Transform> fovTransform;
};

// Field of view = Lerp(fov0, fov1, x scale of `driver`).
class CameraFovDriver : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("driver", driver);
    v("fov0", fov0);
    v("fov1", fov1);
  }
  void LateUpdate() override;
  Ref<Transform> driver;
  float fov0 = 30.0f;
  float fov1 = 60.0f;
};

// Holds the first-person weapon parent for a test scene; does nothing else.
class TestDisableFpsPlayerHand : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weaponParent", weaponParent);
  }
  Ref<Transform> weaponParent;
};

}  // namespace fp
