#include "world/water/splash_spawn_props.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
// The props' own stream: a splash leaves the game's shared stream (and so the course of a seeded
// match) alone.
constexpr uint32_t STREAM_SEED = 0x5a1a5u;
RandomGenerator stream(STREAM_SEED);
// The run's reset seeds the stream as at start.
const bool kSplashStreamReset = RunReset::Add("SplashSpawnPropsStream", [] { stream.InitState(STREAM_SEED); });
}  // namespace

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
