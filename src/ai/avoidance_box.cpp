/*
 * Tests points in the box's own local space, so the transform's position, rotation and scale shape
 * the zone, and hides the box during play.
 */
#include "ai/avoidance_box.h"

#include <cmath>

#include "ai/pathfinding_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/renderer.h"

namespace fp {

bool AvoidanceBox::Contains(const Vector3& point) const {
  // With a scale of 4 on x, a point 1.9 units from the centre along that axis maps to 0.475 and is
  // inside; one at 2.0 maps to 0.5 and is outside.
  Vector3 p = transform()->InverseTransformPoint(point);
  return std::fabs(p.x) < 0.5f && std::fabs(p.y) < 0.5f && std::fabs(p.z) < 0.5f;
}

void AvoidanceBox::Awake() {
  if (PathfindingManager::cacheGenerationMode) return;
  if (auto* r = gameObject()->GetComponent<Renderer>()) r->SetEnabled(false);
}

}  // namespace fp
