#include "world/spin_when_burning.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/vehicle.h"

namespace fp {

void SpinWhenBurning::Awake() {
  vehicle = GetComponent<Vehicle>();
  spinTorque = Vector3(Random::Range(minTorque.x, maxTorque.x), Random::Range(minTorque.y, maxTorque.y),
                       Random::Range(minTorque.z, maxTorque.z));
  if (allowFlipX && Random::value() < 0.5f) spinTorque.x = -spinTorque.x;
  if (allowFlipY && Random::value() < 0.5f) spinTorque.y = -spinTorque.y;
  if (allowFlipZ && Random::value() < 0.5f) spinTorque.z = -spinTorque.z;
}

void SpinWhenBurning::FixedUpdate() {
  Vehicle* v = vehicle.get();
  if (!v || !v->burning || v->dead) return;
  if (Rigidbody* body = v->rigidbody.get()) body->AddRelativeTorque(spinTorque * v->engine.power, ForceMode::Acceleration);
}

}  // namespace fp
