#include "world/spin_when_burning.h"

#include <cmath>

#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/vehicle.h"
#include "engine/runtime/run_reset.h"

namespace fp {

namespace {
// The spin's own random stream: a helicopter's burning spin leaves the game's shared stream (and so
// the course of a seeded match) alone.
constexpr uint32_t STREAM_SEED = 0x5b1du;
RandomGenerator& Stream() {
  static RandomGenerator stream(STREAM_SEED);
  return stream;
}
// The run's reset seeds the stream as at start.
const bool kSpinWhenBurningStreamReset = RunReset::Add("SpinWhenBurningStream", [] { Stream().InitState(STREAM_SEED); });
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
