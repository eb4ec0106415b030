/*
 * Keeps an arrow's rectangle in step with its two points, and turns a link round together with its
 * arrow.
 */
#include "editor/ui/neighbour_link.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace fp {

void LinkArrow::SetEndPoint(Vector2 p) {
  rectPosition = p;
  const Vector2 delta = p - startPoint;
  rectWidth = delta.magnitude();
  // The unsigned angle to +x, negative below the x axis.
  rectRotation = delta.sqrMagnitude() > 0.0f ? static_cast<float>(std::atan2(delta.y, delta.x) * 180.0 / std::numbers::pi) : 0.0f;
}

void NeighbourLink::Reverse() {
  std::swap(from, to);
  if (!link) return;
  const Vector2 oldStart = link->GetStartPoint(), oldEnd = link->GetEndPoint();
  link->capturePoint = from;
  // The start goes first, because SetEndPoint measures width and rotation from it.
  link->startPoint = oldEnd;
  link->SetEndPoint(oldStart);
}

}  // namespace fp
