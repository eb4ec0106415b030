/*
 * Holds small camera behaviours that run in LateUpdate: applying a stored projection after
 * mimicking, following the main camera, and taking a field of view from a transform's scale. Each
 * skips its work when the camera or transform it needs is absent.
 */
#include "player/camera_followers.h"

#include "core/game_manager.h"
#include "core/option_toggle.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"

namespace fp {

// ---- BackgroundCamera

void BackgroundCamera::Awake() {
  SingletonComponent::Awake();
  if (Camera* c = camera.get()) c->allowHDR = Options::GetToggle(OptionToggle::Id::HDR);
}

void BackgroundCamera::OnDestroy() { SingletonComponent::OnDestroy(); }

void BackgroundCamera::SetProjectionMatrix(const Matrix4x4& matrix) {
  projection = matrix;
  hasProjection = true;
}

void BackgroundCamera::LateUpdate() {
  MimicCamera::LateUpdate();
  ApplyProjection();
}

void BackgroundCamera::ApplyProjection() {
  // Until SetProjectionMatrix has been called, the camera's own projection stays in place.
  if (Camera* c = camera.get(); c && hasProjection) c->SetProjectionMatrix(projection);
}

// ---- FollowMainCamera

void FollowMainCamera::LateUpdate() {
  Camera* main = GameManager::GetMainCamera();
  if (!main) return;
  const Transform* from = main->transform();
  if (followRotation) transform()->SetPositionAndRotation(from->position(), from->rotation());
  else transform()->SetPosition(from->position());
}

// ---- field of view from a transform's scale

void CopyCameraFov::LateUpdate() {
  Camera* c = GetComponent<Camera>();
  // The x scale is the angle itself: a scale of 60 gives a field of view of 60.
  if (c && fovTransform) c->fieldOfView = fovTransform->localScale().x;
}

void CameraFovDriver::LateUpdate() {
  Camera* c = GetComponent<Camera>();
  // Here the x scale is a blend factor: with fov0 60 and fov1 20, a scale of 0.25 gives 50.
  if (c && driver) c->fieldOfView = Mathf::Lerp(fov0, fov1, driver->localScale().x);
}

}  // namespace fp
