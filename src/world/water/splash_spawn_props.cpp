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
  // The props' own stream: a splash leaves the game's shared stream (and so the course of a seeded
  // match) alone.
  static RandomGenerator stream(0x5a1a5u);
  GameObject* t = spawnTemplates[stream.Range(0, static_cast<int>(spawnTemplates.size()))].get();
  ++spawned;
  if (!t) return;
  auto jitter = [](const Vector3& m) {
    return Vector3(stream.Range(-m.x, m.x), stream.Range(-m.y, m.y), stream.Range(-m.z, m.z));
  };
  const Vector3 at = transform()->position() + jitter(spawnRandomPositionMagnitude);
  const Vector3 euler = transform()->eulerAngles() + jitter(spawnRandomRotationMagnitude);
  Instantiate(t, at, Quaternion::Euler(euler));
}

}  // namespace fp
