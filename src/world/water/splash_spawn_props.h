#pragma once
#include <memory>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

// Spawns a random one of its templates around itself: first after startTime, then every
// periodTime, until duration has passed since it started.
class SplashSpawnProps : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("spawnTemplates", spawnTemplates);
    v("startTime", startTime);
    v("periodTime", periodTime);
    v("duration", duration);
    v("spawnRandomPositionMagnitude", spawnRandomPositionMagnitude);
    v("spawnRandomRotationMagnitude", spawnRandomRotationMagnitude);
  }
  void Awake() override;
  void Start() override;
  void Spawn();

  std::vector<Ref<GameObject>> spawnTemplates;
  float startTime = 3.0f;
  float periodTime = 1.0f;
  float duration = 20.0f;
  Vector3 spawnRandomPositionMagnitude;
  Vector3 spawnRandomRotationMagnitude;
  int spawned = 0;
};

}  // namespace fp
