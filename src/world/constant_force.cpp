#include "world/constant_force.h"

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

// ---- ConstantForce

void ConstantForce::Awake() {
  if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
}

void ConstantForce::FixedUpdate() {
  if (Rigidbody* body = rigidbody.get()) body->AddForce(force, ForceMode::Acceleration);
}

}  // namespace fp
