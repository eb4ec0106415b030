/*
 * Turns the stored aim input into a new local rotation for the camera, starting each call from the
 * rotation the camera has now; the character is only read, in Init.
 */
#include "player/mouse_look.h"

#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"

namespace fp {

void MouseLook::Init(Transform* character, Transform* camera) {
  if (character) m_CharacterTargetRot = character->localRotation();
  if (camera) m_CameraTargetRot = camera->localRotation();
}

// The caller has already wrapped the pitch to 0..360, so each half of the circle has its own
// limit. With a padding of 3, 88 becomes 87 and 200 becomes 273, while 300 passes unchanged.
float MouseLook::ClampPitch(float x) const {
  if (x > 180.0f && x < 270.0f + rotationPadding) return 270.0f + rotationPadding;
  if (x > 90.0f - rotationPadding && x <= 180.0f) return 90.0f - rotationPadding;
  return x;
}

void MouseLook::LookRotation(Transform* character, Transform* camera) {
  (void)character;
  if (!enabled || paused || !camera) return;
  const float yaw = aimHorizontalInput * sensitivityMultiplier;
  const float pitch = aimVerticalInput * sensitivityMultiplier;
  Vector3 e = camera->localEulerAngles();
  e.x = Mathf::Repeat(e.x - pitch, 360.0f);
  e.y += yaw;
  if (clampVerticalRotation) e.x = ClampPitch(e.x);
  m_CameraTargetRot = Quaternion::Euler(e);
  if (smooth)
    camera->SetLocalRotation(Quaternion::Slerp(camera->localRotation(), m_CameraTargetRot, smoothTime * Time::deltaTime()));
  else
    camera->SetLocalRotation(m_CameraTargetRot);
}

namespace {
// The run's reset lets the mouse look again.
const bool kMouseLookReset = RunReset::Add("MouseLook", [] {
  MouseLook::paused = false;
});
}  // namespace

}  // namespace fp
