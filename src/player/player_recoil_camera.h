#pragma once
// Lets a camera other than the first-person one (a seat camera, a mounted weapon's) show the
// rig's recoil: its frustum is shifted by the rig's position spring, in pixels of the screen.
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Camera;
class RectTransform;
class Seat;

class PlayerRecoilCamera : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("activePlayerSeat", activePlayerSeat);
    v("camera", camera);
    v("cameraHud", cameraHud);
    v("weight", weight);
    v("zAxis", zAxis);
  }

  void Awake() override;
  void LateUpdate() override;
  // The off-centre perspective matrix of the frustum (left, right, bottom, top) at near .. far.
  static Matrix4x4 OffCenterPerspective(float left, float right, float bottom, float top, float nearPlane, float farPlane);
  // `projection` shifted by the pixel offset o for a camera of that field of view and near plane.
  static Matrix4x4 ShiftedProjection(const Matrix4x4& projection, Vector2 pixelOffset, float fov, float nearPlane,
                                     float farPlane, float screenHeight);
  // The pixel offset for the rig's current position spring.
  Vector2 PixelOffset() const;
  // False when the camera belongs to a seat that is empty or held by a bot: the player's recoil
  // is not theirs to show.
  static bool FollowsPlayer(const Ref<Seat>& seat);

  // The seat whose player this follows; unset: always the player's.
  Ref<Seat> activePlayerSeat;
  Ref<Camera> camera;
  Ref<RectTransform> cameraHud;
  float weight = 1.0f;
  Vector2 zAxis;
  Matrix4x4 projectionMatrix;
  float unusedFov = 60.0f;

 private:
  Routine ResetAfterRendering();
};

}  // namespace fp
