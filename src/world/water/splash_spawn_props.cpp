#include "world/water/splash_spawn_props.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/random.h"

namespace fp {

void SplashSpawnProps::Awake() {
  RegisterInvokable("Spawn", [this] { Spawn(); });
  RegisterInvokable("StopSpawning", [this] { CancelInvoke(); });
}

void SplashSpawnProps::Start() {
  // The stop goes first, so that a spawn falling due at the very end does not happen.
  Invoke("StopSpawning", duration);
  InvokeRepeating("Spawn", startTime, periodTime);
}

void SplashSpawnProps::Spawn() {
  if (spawnTemplates.empty()) return;
  GameObject* t = spawnTemplates[Random::Range(0, static_cast<int>(spawnTemplates.size()))].get();
  ++spawned;
  if (!t) return;
  auto jitter = [](const Vector3& m) {
    return Vector3(Random::Range(-m.x, m.x), Random::Range(-m.y, m.y), Random::Range(-m.z, m.z));
  };
  const Vector3 at = transform()->position() + jitter(spawnRandomPositionMagnitude);
  const Vector3 euler = transform()->eulerAngles() + jitter(spawnRandomRotationMagnitude);
  Instantiate(t, at, Quaternion::Euler(euler));
}

}  // namespace fp
