/*
 * Finds the world size of a pixel by projecting the object to the screen, moving up one pixel at
 * the same depth and projecting back, then sets the line's width from it.
 */
#include "editor/scale_line_with_distance.h"

#include <algorithm>

#include "editor/map_editor.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"

namespace fp {

void ScaleLineWithDistance::LateUpdate() {
  if (!line) line = gameObject()->GetComponentInChildren<LineRenderer>(true);
  MapEditor* e = MapEditor::instance.get();
  Camera* c = e ? e->GetCamera() : nullptr;
  if (!c) c = Camera::main();
  if (!line || !c) return;
  const Vector3 p = transform()->position();
  const Vector3 s = c->WorldToScreenPoint(p);
  const Vector3 above = c->ScreenToWorldPoint(Vector3(s.x, s.y + 1.0f, s.z));
  float w = Vector3::Distance(p, above) * multiplier;
  if (maxWidth > 0.0f) w = std::min(w, maxWidth);
  // Applied last, so the minimum wins if the bounds cross: maxWidth 0.05 with minWidth 0.08 gives
  // 0.08.
  if (minWidth > 0.0f) w = std::max(w, minWidth);
  line->widthMultiplier = w;
}

}  // namespace fp
