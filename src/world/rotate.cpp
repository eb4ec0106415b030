#include "world/rotate.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
// The turning things' own random stream: a map's radar or beacon leaves the game's shared stream
// (and so the course of a seeded match) alone.
constexpr uint32_t STREAM_SEED = 0x5107u;
RandomGenerator& Stream() {
  static RandomGenerator stream(STREAM_SEED);
  return stream;
}
// The run's reset seeds the stream as at start.
const bool kRotateStreamReset = RunReset::Add("RotateStream", [] { Stream().InitState(STREAM_SEED); });
}  // namespace

void Rotate::Awake() {
  RandomGenerator& r = Stream();
  actualSpeed = speed + Vector3(r.Range(-randomSpeedOffset.x, randomSpeedOffset.x),
                                r.Range(-randomSpeedOffset.y, randomSpeedOffset.y),
                                r.Range(-randomSpeedOffset.z, randomSpeedOffset.z));
}

void Rotate::Update() { transform()->Rotate(actualSpeed * Time::deltaTime(), Space::Self); }

}  // namespace fp
