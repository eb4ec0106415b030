/*
 * Implements helpers that tie an object to a camera or one camera to another. The work is done in
 * LateUpdate, after the frame's movement, except for the sway, which runs in Update. Each helper
 * looks up its camera again every time and leaves the object as it was when a camera or target is
 * missing.
 */
#include "player/camera_utilities.h"

#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "player/fps_actor_controller.h"
#include "player/observer_camera.h"

namespace fp {

// ---- ParentToMainCamera

Camera* ParentToMainCamera::CameraToFollow() {
  // A spectator whose camera is off falls through to the player, and a player without an active
  // camera falls through to the main one.
  if (SpectatorCamera* spectator = SpectatorCamera::instance.get())
    if (Camera* c = spectator->camera.get(); c && c->isActiveAndEnabled()) return c;
  if (FpsActorController* player = FpsActorController::instance.get())
    if (Camera* c = player->GetActiveCamera()) return c;
  return GameManager::GetMainCamera();
}

void ParentToMainCamera::LateUpdate() {
  Camera* c = CameraToFollow();
  if (!c || !c->isActiveAndEnabled()) return;
  Transform* t = transform();
  // Already riding on this camera: reparenting is needed only when the choice changes.
  if (t->parent() == c->transform()) return;
  t->SetParent(c->transform(), false);
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalRotation(Quaternion::identity());
}

// Passing true keeps the world pose, so the object stays where the camera left it.
void ParentToMainCamera::ForceDetatch() { transform()->SetParent(nullptr, true); }

// ---- MimicCamera

void MimicCamera::Awake() { camera = GetComponent<Camera>(); }

void MimicCamera::LateUpdate() {
  Camera* own = camera.get();
  Camera* source = mimicMain ? GameManager::GetMainCamera() : parentCamera.get();
  // With mimicMain on the main camera itself, source and own are the same and there is nothing to
  // copy.
  if (!own || !source || source == own) return;
  own->fieldOfView = source->fieldOfView;
  own->SetEnabled(source->enabled());
  if (mimicMain) transform()->SetPositionAndRotation(source->transform()->position(), source->transform()->rotation());
}

// ---- CameraSway

Vector3 CameraSway::SwayOffset(float magnitude, float frequency, float time) {
  const float ft = frequency * time;
  return Vector3(Mathf::Sin(31.0f * ft), Mathf::Sin(83.0f * ft), Mathf::Sin(23.0f * ft)) * magnitude;
}

void CameraSway::Update() { transform()->SetPosition(startPosition + SwayOffset(magnitude, frequency, Time::time())); }

// ---- LookAtCamera

void LookAtCamera::Awake() { camera = GetComponent<Camera>(); }

void LookAtCamera::LateUpdate() {
  Camera* c = camera.get();
  Transform* to = target.get();
  if (!c || !c->enabled() || !to) return;
  Transform* t = transform();
  const Vector3 d = to->position() - t->position();
  // Closer than 0.0001 units there is no usable direction to look along.
  if (d.sqrMagnitude() < 1e-8f) return;
  // At the default speed of 10 and a 0.02 s frame, this covers 0.2 of the remaining turn.
  t->SetRotation(Quaternion::Lerp(t->rotation(), Quaternion::LookRotation(d), turnSpeed * Time::deltaTime()));
}

}  // namespace fp
