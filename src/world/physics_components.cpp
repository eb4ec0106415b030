/*
 * Moves, spins and pushes objects through small independent components. Those that act on
 * rigidbodies do so in FixedUpdate, while visual motion runs in Update and height corrections in
 * LateUpdate, after the frame's other updates. The track component spans both: the physics step
 * samples its speed and the frame update turns that into an animation phase.
 */
#include "world/physics_components.h"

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

// ---- RaycastToGround

void RaycastToGround::Start() { lastGroundHeight = transform()->position().y; }

// Snaps the object to the ground below it. The ray starts up above the reference height and ends
// below beneath it: from height 10 with 2 and 5 it covers 12 down to 5, and a hit at 8 shifts the
// object by -2.
void RaycastToGround::LateUpdate() {
  const float up = isFirstRay ? firstRayOriginStartVerticalOffset : rayOriginStartVerticalOffset;
  const float below = isFirstRay ? firstRayLengthBelowOrigin : rayLengthBelowOrigin;
  Transform* t = transform();
  const Vector3 p = t->position();
  const float y0 = p.y;
  // Starting from the last ground height keeps the ray's origin independent of how other code has
  // moved the object vertically; Start seeds it with the object's own height.
  const float from = allowIncrementalRayOrigin ? lastGroundHeight : y0;
  RaycastHit hit;
  const bool grounded = Physics::Raycast(Vector3(p.x, from + up, p.z), Vector3::down(), hit, up + below, GROUND_MASK);
  // Without a hit the height stays as it is and the shift is zero.
  const float g = grounded ? hit.point.y : y0;
  const Vector3 shift(0.0f, g - y0, 0.0f);
  t->SetPosition(p + shift);
  for (const Ref<Transform>& child : offsetChildren)
    if (Transform* c = child.get()) c->SetPosition(c->position() + shift);
  lastGroundHeight = g;
  isFirstRay = false;
}

// ---- Rotate

void Rotate::Awake() {
  // The random part is drawn once, so each object keeps a steady speed of its own.
  actualSpeed = speed + Vector3(Random::Range(-randomSpeedOffset.x, randomSpeedOffset.x),
                                Random::Range(-randomSpeedOffset.y, randomSpeedOffset.y),
                                Random::Range(-randomSpeedOffset.z, randomSpeedOffset.z));
}

void Rotate::Update() { transform()->Rotate(actualSpeed * Time::deltaTime(), Space::Self); }

// ---- SineHover

void SineHover::Update() { transform()->SetLocalPosition(Vector3(0.0f, std::sin(Time::time() * frequency) * amplitude, 0.0f)); }

// ---- ConstantForce

void ConstantForce::Awake() {
  if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
}

void ConstantForce::FixedUpdate() {
  // Acceleration mode ignores mass: force is the acceleration given to a light or a heavy body
  // alike.
  if (Rigidbody* body = rigidbody.get()) body->AddForce(force, ForceMode::Acceleration);
}

// ---- ForceHeight

void ForceHeight::LateUpdate() {
  Vector3 p = transform()->position();
  p.y = height;
  transform()->SetPosition(p);
}

// ---- GeometryTrack

void GeometryTrack::Awake() {
  if (!speedSampleTransform) speedSampleTransform = transform();
}

void GeometryTrack::FixedUpdate() {
  Rigidbody* body = vehicleRigidbody.get();
  Transform* sample = speedSampleTransform.get();
  if (!body || !sample) return;
  // Taking the velocity at the sample point includes the hull's turning, so the two tracks of a
  // pivoting vehicle can run in opposite directions. Only the part along the sample's forward axis
  // counts.
  trackSpeed = Vector3::Dot(body->GetPointVelocity(sample->position()), sample->forward());
}

void GeometryTrack::Update() {
  if (linkDistance <= 0.0f) return;
  // fmod keeps the sign of its argument, so the large whole number holds the sum positive when
  // reversing: a phase of 0.1 moved by -0.2 becomes 0.9 instead of -0.1.
  trackPhase = std::fmod(trackPhase + 10000.0f + trackSpeed * Time::deltaTime() / linkDistance, 1.0f);
  if (SkinnedMeshRenderer* r = renderer.get()) r->SetBlendShapeWeight(0, trackPhase);
}

// ---- SpinWhenBurning

void SpinWhenBurning::Awake() {
  vehicle = GetComponent<Vehicle>();
  // Drawn once per vehicle, so its spin keeps one direction while it burns. Each allowed flip then
  // reverses an axis with even chance.
  spinTorque = Vector3(Random::Range(minTorque.x, maxTorque.x), Random::Range(minTorque.y, maxTorque.y),
                       Random::Range(minTorque.z, maxTorque.z));
  if (allowFlipX && Random::value() < 0.5f) spinTorque.x = -spinTorque.x;
  if (allowFlipY && Random::value() < 0.5f) spinTorque.y = -spinTorque.y;
  if (allowFlipZ && Random::value() < 0.5f) spinTorque.z = -spinTorque.z;
}

void SpinWhenBurning::FixedUpdate() {
  Vehicle* v = vehicle.get();
  if (!v || !v->burning || v->dead) return;
  // The torque is in the vehicle's own axes and scales with engine power, so at zero power it adds
  // no spin.
  if (Rigidbody* body = v->rigidbody.get()) body->AddRelativeTorque(spinTorque * v->engine.power, ForceMode::Acceleration);
}

}  // namespace fp
