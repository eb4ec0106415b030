#pragma once
// Pools of projectiles per template. This holds what the game core relies on so far: the match
// start's pool reset, an empty hook today (there are no pools yet).
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class GameInfoContainer;

class ProjectilePoolManager : public SingletonComponent<ProjectilePoolManager, SingletonRule::LastWins> {
 public:

  static void InitializePools(const GameInfoContainer& teamInfo) {
    if (ProjectilePoolManager* m = instance.get()) m->ResetPools(teamInfo);
  }

 protected:
  virtual void ResetPools(const GameInfoContainer& teamInfo) { (void)teamInfo; }
};

}  // namespace fp
