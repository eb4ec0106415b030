#pragma once
// The level's cover grid.
#include "engine/math/vector3.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class CoverManager : public SingletonComponent<CoverManager> {
 public:
  // Builds the cover grid of the level at match start.
  virtual void StartGame() {}
  // The point falls in a grid cell flagged as close quarters.
  virtual bool IsInCqcCell(const Vector3& point) const {
    (void)point;
    return false;
  }
};

}  // namespace fp
