#pragma once
// Pools of projectiles per template. This holds what the game core relies on so far: the match
// start empties the pool map (each pool is made on its template's first shot).
#include "engine/object/component.h"

namespace fp {

class GameInfoContainer;

class ProjectilePoolManager : public MonoBehaviour {
 public:
  static inline Ref<ProjectilePoolManager> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  static void InitializePools(const GameInfoContainer& teamInfo) {
    if (ProjectilePoolManager* m = instance.get()) m->ResetPools(teamInfo);
  }

 protected:
  virtual void ResetPools(const GameInfoContainer& teamInfo) { (void)teamInfo; }
};

}  // namespace fp
