#include "world/rotate.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"

namespace fp {

void Rotate::Awake() {
  actualSpeed = speed + Vector3(Random::Range(-randomSpeedOffset.x, randomSpeedOffset.x),
                                Random::Range(-randomSpeedOffset.y, randomSpeedOffset.y),
                                Random::Range(-randomSpeedOffset.z, randomSpeedOffset.z));
}

void Rotate::Update() { transform()->Rotate(actualSpeed * Time::deltaTime(), Space::Self); }

}  // namespace fp
