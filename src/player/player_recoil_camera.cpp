/*
 * Shifts a camera's frustum each frame so that the picture moves with the rig's recoil spring.
 * LateUpdate turns the spring position into a pixel offset, rebuilds the projection around it and
 * gives the same offset to the background camera and the HUD. A routine started in Awake drops the
 * main camera's override at the end of the frame, so a shift lasts for one rendering only.
 */
#include "player/player_recoil_camera.h"

#include <cmath>

#include "actors/actor.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/routine.h"
#include "engine/ui/rect_transform.h"
#include "player/background_camera.h"
#include "player/player_fp_parent.h"
#include "vehicles/seat.h"

namespace fp {

void PlayerRecoilCamera::Awake() {
  if (!camera) camera = GetComponent<Camera>();
  StartRoutine(ResetAfterRendering());
}

// Moving both edges by the same amount leaves the scale terms alone and changes only the centre
// terms: edges -1 and 1 give (0, 2) = 0, while -1.1 and 0.9 give -0.2 / 2 = -0.1.
Matrix4x4 PlayerRecoilCamera::OffCenterPerspective(float l, float r, float b, float t, float n, float f) {
  Matrix4x4 m;
  m(0, 0) = 2.0f * n / (r - l);
  m(0, 2) = (r + l) / (r - l);
  m(1, 1) = 2.0f * n / (t - b);
  m(1, 2) = (t + b) / (t - b);
  m(2, 2) = -(f + n) / (f - n);
  m(2, 3) = -2.0f * f * n / (f - n);
  m(3, 2) = -1.0f;
  return m;
}

Matrix4x4 PlayerRecoilCamera::ShiftedProjection(const Matrix4x4& projection, Vector2 o, float fov, float n, float f,
                                                float screenHeight) {
  // Size of one pixel on the near plane: at 60 degrees, near 0.3 and 1080 pixels it is 0.3464 /
  // 1080, about 0.00032. A height of zero gives no shift instead of a division by zero.
  const float k = screenHeight > 0.0f ? 2.0f * n * std::tan(fov * 0.5f * Mathf::Deg2Rad) / screenHeight : 0.0f;
  o = o * k;
  // The frustum's width and height are recovered from the scale terms, so the aspect ratio need
  // not be passed in.
  const float w = 2.0f * n / projection(0, 0);
  const float h = 2.0f * n / projection(1, 1);
  // The window moves against the offset, which makes the picture move with it: a positive x shifts
  // the image right.
  const float left = -w * 0.5f - o.x;
  const float bottom = -h * 0.5f - o.y;
  return OffCenterPerspective(left, left + w, bottom, bottom + h, n, f);
}

Vector2 PlayerRecoilCamera::PixelOffset() const {
  PlayerFpParent* rig = PlayerFpParent::instance.get();
  if (!rig) return Vector2::zero();
  const Vector3 s = rig->GetSpringLocalPosition();
  const float height = static_cast<float>(Screen::height());
  // The spring is scaled as a fraction of the screen height: x = 0.01 with weight 1 on 1080 pixels
  // is 10.8 pixels. zAxis says how much of the depth movement shows on each screen axis.
  return Vector2(s.x + zAxis.x * s.z, s.y + zAxis.y * s.z) * (weight * height);
}

bool PlayerRecoilCamera::FollowsPlayer(const Ref<Seat>& seat) {
  if (!seat.rawSlot()) return true;  // never set: the player's own camera
  // A seat that was set but no longer resolves counts as not the player's, unlike one never set.
  const Seat* s = seat.get();
  if (!s || !s->IsOccupied()) return false;
  const Actor* occupant = s->occupant.get();
  return occupant && !occupant->aiControlled;
}

void PlayerRecoilCamera::LateUpdate() {
  Camera* cam = camera.get();
  if (!cam || !cam->enabled()) return;
  if (!FollowsPlayer(activePlayerSeat)) return;
  const Vector2 o = PixelOffset();
  // Back to the camera's own matrix first, so the size is not read from an earlier override.
  cam->ResetProjectionMatrix();
  projectionMatrix = ShiftedProjection(cam->projectionMatrix(), o, cam->fieldOfView, cam->nearClipPlane,
                                       cam->farClipPlane, static_cast<float>(Screen::height()));
  cam->SetProjectionMatrix(projectionMatrix);
  // The background camera shifts by the same pixels, through its own frustum.
  if (BackgroundCamera* background = BackgroundCamera::instance.get())
    if (Camera* b = background->camera.get(); b && b != cam) {
      b->ResetProjectionMatrix();
      background->SetProjectionMatrix(ShiftedProjection(b->projectionMatrix(), o, b->fieldOfView, b->nearClipPlane,
                                                        b->farClipPlane, static_cast<float>(Screen::height())));
    }
  if (RectTransform* hud = cameraHud.get()) hud->SetAnchoredPosition(o);
}

Routine PlayerRecoilCamera::ResetAfterRendering() {
  for (;;) {
    co_await Wait::EndOfFrame();
    if (Camera* cam = camera.get()) cam->ResetProjectionMatrix();
  }
}

}  // namespace fp
