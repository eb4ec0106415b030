/*
 * Tracks a rubber band between a fixed start corner and a moving end, and turns it into a
 * selection. The pivot records which way the band is pulled, so the size stays positive.
 * GetSelection tests each object's position against the view, the band and the terrain, in that
 * order, leaving the ray cast for last.
 */
#include "editor/selection_rectangle.h"

#include <cmath>

#include "editor/editor_layers.h"
#include "editor/map_editor.h"
#include "editor/selectable_object.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace fp {

void SelectionRectangle::SetStartPosition(Vector2 p) {
  startSet_ = true;
  start_ = p;
  pivot_ = Vector2(0.0f, 0.0f);
  size_ = Vector2(0.0f, 0.0f);
  transform()->SetPosition(Vector3(p.x, p.y, 0.0f));
  ApplyToRectTransform();
}

void SelectionRectangle::SetEndPosition(Vector2 p) {
  const Vector2 d(p.x - start_.x, p.y - start_.y);
  // From start (100, 100) to (60, 150) the pivot is (1, 0) and the size (40, 50); ScreenRect then
  // begins at (60, 100).
  pivot_ = Vector2(d.x < 0.0f ? 1.0f : 0.0f, d.y < 0.0f ? 1.0f : 0.0f);
  size_ = Vector2(std::fabs(d.x), std::fabs(d.y));
  ApplyToRectTransform();
}

void SelectionRectangle::ApplyToRectTransform() {
  if (auto* rt = dynamic_cast<RectTransform*>(transform())) {
    rt->SetPivot(pivot_);
    rt->SetSizeDelta(size_);
    rt->SetPosition(Vector3(start_.x, start_.y, 0.0f));
  }
}

void SelectionRectangle::Show() { gameObject()->SetActive(true); }

void SelectionRectangle::Hide() {
  // Makes IsSizeThresholdReached false until a new start is set.
  startSet_ = false;
  gameObject()->SetActive(false);
}

bool SelectionRectangle::IsVisible() const { return gameObject()->activeSelf(); }

Rect SelectionRectangle::ScreenRect() const {
  return Rect(start_.x - pivot_.x * size_.x, start_.y - pivot_.y * size_.y, size_.x, size_.y);
}

Selection SelectionRectangle::GetSelection(Camera* camera) const {
  if (!camera) return Selection::empty;
  const Rect r = ScreenRect();
  const Vector3 eye = camera->transform()->position();
  std::vector<SelectableObject*> picked;
  for (SelectableObject* o : MapEditor::FindSelectablesToSave()) {
    const Vector3 p = o->transform()->position();
    const Vector3 vp = camera->WorldToViewportPoint(p);
    // Viewport x and y run from 0 to 1 across the view; z is the depth, held between the clip
    // planes.
    if (vp.x < 0.0f || vp.x > 1.0f || vp.y < 0.0f || vp.y > 1.0f || vp.z < camera->nearClipPlane || vp.z > camera->farClipPlane)
      continue;
    const Vector3 sp = camera->WorldToScreenPoint(p);
    if (!r.Contains(Vector2(sp.x, sp.y))) continue;
    // Hidden behind the terrain: the terrain meets the line of sight 1 unit or more short of it.
    const Vector3 toP = p - eye;
    const float dist = toP.magnitude();
    RaycastHit hit;
    // For an object 50 units away, terrain met at 30 hides it, while terrain met at 49.5 does not,
    // so objects resting on the ground stay selectable.
    if (dist > 0.0f && Physics::Raycast(Ray(eye, toP), hit, dist, EditorLayers::Mask(EditorLayers::TERRAIN)) &&
        (hit.point - p).magnitude() >= 1.0f)
      continue;
    picked.push_back(o);
  }
  return Selection(std::move(picked));
}

}  // namespace fp
