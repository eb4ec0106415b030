#include "world/rotate.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/runtime/time.h"
#include "vehicles/vehicle.h"

namespace fp {

// ---- Rotate

void Rotate::Awake() {
  actualSpeed = speed + Vector3(Random::Range(-randomSpeedOffset.x, randomSpeedOffset.x),
                                Random::Range(-randomSpeedOffset.y, randomSpeedOffset.y),
                                Random::Range(-randomSpeedOffset.z, randomSpeedOffset.z));
}

void Rotate::Update() { transform()->Rotate(actualSpeed * Time::deltaTime(), Space::Self); }

}  // namespace fp
