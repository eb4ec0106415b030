/*
 * Drives one objective row: its wording, its open, completed or failed look, and the bar that
 * points at a world target. The state setters restyle the row through Look, while the target
 * setters only store the target and show the bar. LateUpdate then places the bar every frame, on
 * the minimap or in the active camera's view. A row without a target does no work per frame.
 */
#include "modes/objective_entry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "frontend/minimap_camera.h"
#include "frontend/minimap_ui.h"
#include "player/fps_actor_controller.h"

namespace fp {

namespace {

void Show(Component* c, bool on) {
  if (c && c->gameObject()) c->gameObject()->SetActive(on);
}

}  // namespace

void ObjectiveEntry::Awake() {
  Show(worldIndicator.get(), false);
  SetUncleared();
}

void ObjectiveEntry::SetText(const std::string& s) {
  if (Text* t = text.get()) t->SetText(s);
}

// The line and the strikethrough are opposites: an open row shows the line, a closed one is struck
// through.
void ObjectiveEntry::Look(const Color& c, bool closed) {
  if (Text* t = text.get()) t->CrossFadeColor(c, FADE_TIME, false, false);
  Show(strikethrough.get(), closed);
  Show(indicatorLine.get(), !closed);
}

void ObjectiveEntry::SetUncleared() {
  isCompleted = false;
  isFailed = false;
  Look(Color(1, 1, 1, 1), false);
}

void ObjectiveEntry::SetCompleted() {
  isCompleted = true;
  Look(Color(0.5f, 0.5f, 0.5f, 1), true);
}

void ObjectiveEntry::SetFailed() {
  isFailed = true;
  Look(Color(1, 0, 0, 1), true);
}

void ObjectiveEntry::SetWorldTarget(Transform* target) {
  targetTransform = target;
  hasWorldTarget = true;
  Show(worldIndicator.get(), true);
}

void ObjectiveEntry::SetWorldTarget(const Vector3& target) {
  // The old transform has to go, because GetTargetWorldPosition prefers a live one to the fixed
  // point.
  targetTransform.reset();
  targetPosition = target;
  hasWorldTarget = true;
  Show(worldIndicator.get(), true);
}

void ObjectiveEntry::DropWorldTarget() {
  hasWorldTarget = false;
  Show(worldIndicator.get(), false);
}

// Row 0 goes to sibling place 1 and row 1 to place 2; place 0 is not given out, even for a
// negative index.
void ObjectiveEntry::SetSortIndex(int i) { transform()->SetSiblingIndex(std::max(1, i + 1)); }

Vector3 ObjectiveEntry::GetTargetWorldPosition() const {
  if (const Transform* t = targetTransform.get()) return t->position();
  return targetPosition;
}

std::string ObjectiveEntry::DistanceLabel(float metres) {
  std::string s = DISTANCE_FORMAT;
  // The 3 is the length of the "{0}" mark; 12.9 gives "12 m".
  s.replace(s.find("{0}"), 3, std::to_string(static_cast<long long>(std::trunc(metres))));
  return s;
}

void ObjectiveEntry::LateUpdate() {
  if (!hasWorldTarget) return;
  RectTransform* bar = worldIndicator.get();
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  if (!bar || !actor) return;
  // 1, 2
  const bool onMinimap = MinimapUi::DrawObjectiveMarkersOnMinimap();
  const Vector3 target = GetTargetWorldPosition();
  const float distance = Vector3::Distance(actor->Position(), target);
  // 3
  Vector2 p;
  if (onMinimap) {
    const Vector3 m = MinimapCamera::WorldToMinimapScreenPosition(target);
    p = Vector2(m.x, m.y);
  } else {
    Camera* cam = player->GetActiveCamera();
    if (!cam) return;
    const Vector3 s = cam->WorldToScreenPoint(target);
    // A negative z means the target is behind the camera. The target itself is kept, so a later
    // frame that has it in view switches the bar on again below.
    if (s.y < 0.0f || s.z < 0.0f || s.x < 0.0f || s.x > static_cast<float>(Screen::width()) ||
        s.y > static_cast<float>(Screen::height())) {
      bar->gameObject()->SetActive(false);
      return;
    }
    p = Vector2(s.x, s.y);
  }
  // 4, 5
  if (Text* d = distanceText.get()) {
    d->SetText(DistanceLabel(distance));
    d->SetEnabled(!actor->dead);
  }
  bar->gameObject()->SetActive(true);
  // 6
  const Vector3 at = bar->position();
  // The bar is stretched from its own position to the target's point: an offset of (0, 10) gives
  // an angle of 90 degrees and a length of 10.
  const Vector2 offset(p.x - at.x, p.y - at.y);
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float angle =
      std::abs(offset.x) > tiny || std::abs(offset.y) > tiny ? Mathf::Atan2(offset.y, offset.x) * 57.29578f : 0.0f;
  bar->SetLocalEulerAngles(Vector3(0.0f, 0.0f, angle));
  bar->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, offset.magnitude());
  // Comes after the bar is turned, so that a label parented to it stays level.
  if (Text* d = distanceText.get()) d->transform()->SetRotation(Quaternion::identity());
}

}  // namespace fp
