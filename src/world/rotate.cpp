#include "world/rotate.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

namespace {
// The turning things' own random stream: a map's radar or beacon leaves the game's shared stream
// (and so the course of a seeded match) alone.
RandomGenerator& Stream() {
  static RandomGenerator stream(0x5107u);
  return stream;
}
}  // namespace

void Rotate::Awake() {
  RandomGenerator& r = Stream();
  actualSpeed = speed + Vector3(r.Range(-randomSpeedOffset.x, randomSpeedOffset.x),
                                r.Range(-randomSpeedOffset.y, randomSpeedOffset.y),
                                r.Range(-randomSpeedOffset.z, randomSpeedOffset.z));
}

void Rotate::Update() { transform()->Rotate(actualSpeed * Time::deltaTime(), Space::Self); }

}  // namespace fp
