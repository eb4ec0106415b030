/*
 * Captures the level's box on waking and answers point queries against the current singleton
 * instance.
 */
#include "world/level_bounds.h"

#include "engine/object/transform.h"
#include "engine/render/renderer.h"

namespace fp {

void LevelBounds::Awake() {
  SingletonComponent::Awake();
  // Read once, so moving or scaling the object later does not change the box.
  bounds = Bounds(transform()->position(), transform()->localScale());
  if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
}

bool LevelBounds::IsInside(const Vector3& point) {
  LevelBounds* b = instance.get();
  return !b || b->bounds.Contains(point);
}

}  // namespace fp
