/*
 * Projects a world target to the screen each LateUpdate and moves its own rectangle there, using
 * the references that Awake looked up.
 */
#include "frontend/ui_element_tracker.h"

#include "core/game_manager.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace fp {

void UiElementTracker::Awake() {
  canvas = GetComponentInParent<Canvas>();
  // The cast gives null when the object has a plain transform; LateUpdate then does nothing.
  rectTransform = dynamic_cast<RectTransform*>(transform());
}

void UiElementTracker::LateUpdate() {
  Camera* cam = GameManager::GetMainCamera();
  Transform* t = target.get();
  RectTransform* rt = rectTransform.get();
  if (!cam || !t || !rt) return;
  const Vector3 screen = cam->WorldToScreenPoint(t->position());
  rt->SetAnchoredPosition(Vector2(screen.x, screen.y));
  // The rectangle moves even when the target is behind the camera; only the marker is switched by
  // depth.
  if (GameObject* marker = activateWhenInFrontOfCamera.get()) marker->SetActive(screen.z > 0.0f);
}

}  // namespace fp
