#pragma once
// The level's cover grid. Today it builds none: the match start does nothing and no point is
// close quarters.
#include "engine/math/vector3.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class CoverManager : public SingletonComponent<CoverManager, SingletonRule::LastWins> {
 public:
  // Match start; empty today.
  virtual void StartGame() {}
  // The point falls in a grid cell flagged as close quarters; false today (no grid).
  virtual bool IsInCqcCell(const Vector3& point) const {
    (void)point;
    return false;
  }
};

}  // namespace fp
