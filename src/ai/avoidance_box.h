#pragma once
// Makes the navigation nodes inside its transform's unit cube dearer or unwalkable, for one or
// all movement types (applied by PathfindingManager::ApplyAvoidanceBoxes).
#include <cstdint>

#include "ai/pathfinding_box.h"
#include "engine/math/vector3.h"

namespace fp {

class AvoidanceBox : public MonoBehaviour {
 public:
  bool applyToAllTypes = true;
  PathfindingBox::Type type = PathfindingBox::Type::Infantry;
  uint32_t penalty = 10000;
  bool unwalkable = false;

  template <class V>
  void Reflect(V& v) {
    v("applyToAllTypes", applyToAllTypes);
    v("type", type);
    v("penalty", penalty);
    v("unwalkable", unwalkable);
  }

  // Strictly inside (-0.5, 0.5) on all three local axes.
  bool Contains(const Vector3& point) const;
  bool AppliesTo(PathfindingBox::Type t) const { return applyToAllTypes || type == t; }
  // Outside the cache-generation mode the box's renderer is switched off.
  void Awake() override;
};

}  // namespace fp
