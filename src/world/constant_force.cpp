/*
 * Accelerates a body at the same rate whatever its mass; a body assigned before Awake is kept.
 */
#include "world/constant_force.h"

#include <cmath>

#include "engine/physics/rigidbody.h"

namespace fp {

void ConstantForce::Awake() {
  if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
}

void ConstantForce::FixedUpdate() {
  if (Rigidbody* body = rigidbody.get()) body->AddForce(force, ForceMode::Acceleration);
}

}  // namespace fp
