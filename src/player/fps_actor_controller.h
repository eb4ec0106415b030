#pragma once
// The player's controller. It holds what the game core and the soldiers rely on so far; the
// player's mover, cameras and input fill these answers in.
#include "actors/actor_controller_defaults.h"
#include "engine/math/matrix4x4.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"

namespace fp {

class FpsActorController : public ActorControllerDefaults {
 public:
  template <class V>
  void Reflect(V& v) {
    v("actor", actor);
    v("lqDistance", lqDistance);
    v("fpCamera", fpCamera);
  }

  static inline Ref<FpsActorController> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Disables the first- and third-person cameras (the spectator camera takes over).
  virtual void DisableCameras() {}
  // Whether the cursor is free of the view (a menu or a script unlocked it); wheel bindings are
  // off meanwhile.
  virtual bool IsCursorFree() const { return false; }
  // Puts the player's body at the point with the rotation (the mover's place until it exists).
  virtual void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // The player's weapon is fully aimed through its scope: the view blacks out briefly.
  virtual void StartScopeBlackout() {}

  // A shot passed close by: the fly-by sound plays at the point with the pitch.
  virtual void BulletFlyby(const Vector3& point, float pitch) { (void)point, (void)pitch; }

  bool IsOnPlayerSquad() override { return true; }

  bool attractMode = false;
  bool allowPlayerControlledTpCamera = true;
  bool inPhotoMode = false;
  // World to the active camera's space.
  Matrix4x4 activeCameraWorldToLocalMatrix = Matrix4x4::identity();
  // Bots farther ahead of the camera than this are culled.
  float lqDistance = 300.0f;
  // The first-person camera; its position is the player's head point.
  Ref<Camera> fpCamera;
};

}  // namespace fp
