#include "world/force_height.h"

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

// ---- ForceHeight

void ForceHeight::LateUpdate() {
  Vector3 p = transform()->position();
  p.y = height;
  transform()->SetPosition(p);
}

}  // namespace fp
