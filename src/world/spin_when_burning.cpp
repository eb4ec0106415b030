#include "world/spin_when_burning.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {
// The spin's own random stream: a helicopter's burning spin leaves the game's shared stream (and so
// the course of a seeded match) alone.
RandomGenerator& Stream() {
  static RandomGenerator stream(0x5b1du);
  return stream;
}
}  // namespace

void SpinWhenBurning::Awake() {
  RandomGenerator& r = Stream();
  vehicle = GetComponent<Vehicle>();
  spinTorque = Vector3(r.Range(minTorque.x, maxTorque.x), r.Range(minTorque.y, maxTorque.y),
                       r.Range(minTorque.z, maxTorque.z));
  if (allowFlipX && r.value() < 0.5f) spinTorque.x = -spinTorque.x;
  if (allowFlipY && r.value() < 0.5f) spinTorque.y = -spinTorque.y;
  if (allowFlipZ && r.value() < 0.5f) spinTorque.z = -spinTorque.z;
}

void SpinWhenBurning::FixedUpdate() {
  Vehicle* v = vehicle.get();
  if (!v || !v->burning || v->dead) return;
  if (Rigidbody* body = v->rigidbody.get()) body->AddRelativeTorque(spinTorque * v->engine.power, ForceMode::Acceleration);
}

}  // namespace fp
