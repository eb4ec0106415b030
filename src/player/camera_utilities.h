#pragma once
// Small camera helpers placed on scene objects and templates: an object that rides on whichever
// camera the player sees through (the audio listener), a camera that mirrors another, a gentle
// sway and a camera that turns smoothly towards a target.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Camera;
class Transform;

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

// Copies the field of view and the enabled state of the main camera (with `mimicMain`, also its
// position and rotation) or of `parentCamera`.
class MimicCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("mimicMain", mimicMain);
    v("parentCamera", parentCamera);
  }
  void Awake() override;
  void LateUpdate() override;

  bool mimicMain = true;
  Ref<Camera> parentCamera;
  Ref<Camera> camera;
};

// Sways the object about where it started: magnitude x (sin 31ft, sin 83ft, sin 23ft), t the game
// time.
class CameraSway : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("magnitude", magnitude);
    v("frequency", frequency);
  }
  void Start() override { startPosition = transform()->position(); }
  void Update() override;
  static Vector3 SwayOffset(float magnitude, float frequency, float time);

  float magnitude = 0.1f;
  float frequency = 0.001f;
  Vector3 startPosition;
};

// While its camera is enabled it turns towards the target at `turnSpeed` (a blend per second).
class LookAtCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("turnSpeed", turnSpeed);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<Transform> target;
  float turnSpeed = 10.0f;
  Ref<Camera> camera;
};

}  // namespace fp
