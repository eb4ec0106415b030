#pragma once
// The level's path-finding manager. This holds what the soldiers rely on so far.
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class PathfindingManager : public MonoBehaviour {
 public:
  static inline Ref<PathfindingManager> instance;
  void Awake() override {
    if (!instance) instance = this;
  }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Called at every death by damage; records nothing.
  static void RegisterDeath(const Vector3& position) { (void)position; }
};

}  // namespace fp
