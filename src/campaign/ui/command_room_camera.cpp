/*
 * Moves the command room's viewpoints, whose poses the main camera copies. Awake records a rest
 * pose; while a viewpoint is active its variant offsets from that pose, and while inactive it is
 * put back. The main camera calls OnActivated before it sets isActive, so a variant can prepare
 * its starting offset first.
 */
#include "campaign/ui/command_room_camera.h"

#include <algorithm>

#include "campaign/ui/command_room_main_camera.h"
#include "engine/input/input.h"
#include "engine/math/geometric_plane.h"
#include "engine/math/ray.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/time.h"

namespace fp {

void CommandRoomCamera::Awake() {
  // These cameras only mark a pose; the picture comes from the main camera.
  for (Camera* c : GetComponents<Camera>()) c->SetEnabled(false);
  restLocalPosition = transform()->localPosition();
  restLocalRotation = transform()->localRotation();
}

void CommandRoomCamera::Update() {
  if (isActive) {
    UpdateActive();
    return;
  }
  transform()->SetLocalPosition(restLocalPosition);
  transform()->SetLocalRotation(restLocalRotation);
}

void CommandRoomPanCamera::Start() {
  if (!panTransform) panTransform = transform();
  restLocalPosition = panTransform->localPosition();
}

void CommandRoomPanCamera::UpdateActive() {
  Transform* pan = panTransform ? panTransform.get() : transform();
  const Vector3 pointer = Input::mousePosition();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // On a 1920 pixel wide screen, x below 10 gives -1, above 1910 gives 1, and anything between
  // gives 0.
  auto edge = [](float p, float size) { return p < EDGE_PIXELS ? -1.0f : (p > size - EDGE_PIXELS ? 1.0f : 0.0f); };
  // Clamping the sum keeps the edge and a movement key together from panning at double speed.
  const float x = std::clamp(edge(pointer.x, w) + Input::GetAxisRaw("Horizontal"), -1.0f, 1.0f);
  const float y = std::clamp(edge(pointer.y, h) + Input::GetAxisRaw("Vertical"), -1.0f, 1.0f);
  // Scaled by frame time, so panSpeed is in units per second; the offset is kept between frames
  // and limited below.
  panOffset = panOffset + Vector2(x, y) * (panSpeed * Time::deltaTime());
  panOffset.x = std::clamp(panOffset.x, -maxPanHorizontal, maxPanHorizontal);
  panOffset.y = std::clamp(panOffset.y, -maxPanVertical, maxPanVertical);
  pan->SetLocalPosition(restLocalPosition + Vector3(panOffset.x, panOffset.y, 0.0f));
}

void CommandRoomPanCamera::OnActivated() {
  CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get();
  if (!main) return;
  Transform* pan = panTransform ? panTransform.get() : transform();
  // Runs from the last hit point backwards against the view direction to the plane the pan
  // transform slides in. Where it meets that plane, the local x and y become the new offset; if it
  // does not meet it, the earlier offset stays.
  const Ray ray(main->hoverRayPoint, -transform()->forward());
  const GeometricPlane plane(pan->forward(), pan->position());
  float enter = 0.0f;
  if (!plane.Raycast(ray, enter)) return;
  const Vector3 local = pan->InverseTransformPoint(ray.GetPoint(enter));
  panOffset = Vector2(local.x, local.y);
  // Applies the new offset at once and brings it within the pan limits.
  UpdateActive();
}

void CommandRoomSwivelCamera::UpdateActive() {
  if (const CommandRoomMainCamera* main = CommandRoomMainCamera::instance.get(); main && main->isLocked) return;
  const Vector3 pointer = Input::mousePosition();
  // At least 1, so a screen size of zero cannot divide by zero.
  const float w = static_cast<float>(std::max(1, Screen::width())), h = static_cast<float>(std::max(1, Screen::height()));
  // Maps the pointer to -1 to 1 around the screen centre: x 1440 of 1920 gives 0.5, which is 20
  // degrees at the default turnHorizontal of 40.
  const float nx = std::clamp((pointer.x / w - 0.5f) * 2.0f, -1.0f, 1.0f);
  const float ny = std::clamp((pointer.y / h - 0.5f) * 2.0f, -1.0f, 1.0f);
  transform()->SetLocalRotation(restLocalRotation * Quaternion::Euler(-ny * turnVertical, nx * turnHorizontal, 0.0f));
}

}  // namespace fp
