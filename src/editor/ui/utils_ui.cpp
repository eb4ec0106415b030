/*
 * Measures rectangles by the x and y extremes of their world corners, leaving z out, and switches
 * image clicks, layout groups and size fitters for a whole object tree. SuspendLayout and
 * ResumeLayout form a pair: both set the fitters first and then hand the tree to
 * EnableLayoutGroups. No state is kept between calls.
 */
#include "editor/ui/utils_ui.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"

namespace fp {

// The result is the upright box around the corners, not the rectangle's own sides: a square of
// side 10 turned by 45 degrees gives about 14.1 by 14.1.
Vector2 UtilsUI::GetSize(const RectTransform& rt) {
  auto c = rt.GetWorldCorners();
  float xmin = c[0].x, xmax = c[0].x, ymin = c[0].y, ymax = c[0].y;
  for (const Vector3& p : c) {
    xmin = std::min(xmin, p.x);
    xmax = std::max(xmax, p.x);
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  return Vector2(xmax - xmin, ymax - ymin);
}

Rect UtilsUI::GetBoundingRect(const std::vector<RectTransform*>& rtArray) {
  bool any = false;
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (RectTransform* rt : rtArray) {
    if (!rt) continue;
    for (const Vector3& p : rt->GetWorldCorners()) {
      // The first corner seeds all four extremes; starting from the zeros would stretch a lone
      // rectangle from x 5 to 8 into 0 to 8.
      if (!any) {
        xmin = xmax = p.x;
        ymin = ymax = p.y;
        any = true;
      }
      xmin = std::min(xmin, p.x);
      xmax = std::max(xmax, p.x);
      ymin = std::min(ymin, p.y);
      ymax = std::max(ymax, p.y);
    }
  }
  if (!any) throw std::invalid_argument("No transforms given (parameter 'rtArray')");
  return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
}

std::vector<RectTransform*> UtilsUI::GetChildren(const RectTransform& rt) {
  std::vector<RectTransform*> out;
  for (RectTransform* r : rt.gameObject()->GetComponentsInChildren<RectTransform>(false))
    if (r != &rt) out.push_back(r);
  return out;
}

void UtilsUI::EnableRayCastTargets(GameObject& object, bool on) {
  for (Image* image : object.GetComponentsInChildren<Image>(false)) image->raycastTarget = on;
}

void UtilsUI::EnableLayoutGroups(GameObject& object, bool on) {
  std::vector<std::pair<int, LayoutGroup*>> groups;
  auto walk = [&](auto&& self, GameObject* go, int depth) -> void {
    for (LayoutGroup* g : go->GetComponents<LayoutGroup>()) groups.emplace_back(depth, g);
    for (int i = 0; i < go->transform()->childCount(); ++i) self(self, go->transform()->GetChild(i)->gameObject(), depth + 1);
  };
  walk(walk, &object, 0);
  // For groups at depths 0, 1, 1, 2 switching off runs 2, 1, 1, 0; the stable sort keeps equal
  // depths in the order of the walk.
  std::stable_sort(groups.begin(), groups.end(), [on](const auto& a, const auto& b) {
    return on ? a.first < b.first : a.first > b.first;
  });
  for (auto& [depth, g] : groups) g->SetEnabled(on);
}

void UtilsUI::SuspendLayout(GameObject& object) {
  for (ContentSizeFitter* f : object.GetComponentsInChildren<ContentSizeFitter>(false)) f->SetEnabled(false);
  EnableLayoutGroups(object, false);
}

void UtilsUI::ResumeLayout(GameObject& object) {
  // Inactive objects are searched too, so a fitter whose object was deactivated since
  // SuspendLayout is still switched back on.
  for (ContentSizeFitter* f : object.GetComponentsInChildren<ContentSizeFitter>(true)) f->SetEnabled(true);
  EnableLayoutGroups(object, true);
}

}  // namespace fp
