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
  // Match-start steps: graph masks per movement type, avoidance boxes applied to the graph nodes,
  // the nearest navigation area of each spawn point, landing zones for spawn points without any.
  virtual void SetupGraphMasks() {}
  virtual void ApplyAvoidanceBoxes() {}
  virtual void FindClosestNavmeshesToSpawnPoints() {}
  virtual void GenerateLandingZones() {}
  // On a freshly made manager of a custom level: loads the level's caches, or scans.
  virtual void SetupCustomLevelPathfinding() {}

  // Called at every death by damage; records nothing.
  static void RegisterDeath(const Vector3& position) { (void)position; }
};

}  // namespace fp
