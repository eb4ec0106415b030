#pragma once
// The level's cover grid.
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class CoverManager : public MonoBehaviour {
 public:
  static inline Ref<CoverManager> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Builds the cover grid of the level at match start.
  virtual void StartGame() {}
  // The point falls in a grid cell flagged as close quarters.
  virtual bool IsInCqcCell(const Vector3& point) const {
    (void)point;
    return false;
  }
};

}  // namespace fp
