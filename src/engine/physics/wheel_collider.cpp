// Wheel colliders: a ray from the wheel's top along the object's down axis gives the suspension
// compression; spring, damper and tyre forces go to the attached rigid body before each step.
#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/internal/bullet_world.h"
#include "engine/physics/rigidbody.h"

namespace fp {

namespace physics_detail {
bool RayIgnoringBody(Rigidbody* body, int layerMask, const Vector3& origin, const Vector3& direction, float distance,
                     RaycastHit& hit);
}

using namespace physics_detail;

float WheelFrictionCurve::Evaluate(float slip) const {
  float s = std::fabs(slip);
  float v;
  if (s <= extremumSlip) {
    // With extremumSlip at zero only zero slip gets here, and it takes the peak instead of
    // dividing zero by zero.
    v = extremumSlip > 0 ? extremumValue * (s / extremumSlip) : extremumValue;
  } else if (s <= asymptoteSlip) {
    float t = (s - extremumSlip) / std::max(asymptoteSlip - extremumSlip, 1e-6f);
    t = t * t * (3.0f - 2.0f * t);
    v = extremumValue + (asymptoteValue - extremumValue) * t;
  } else {
    v = asymptoteValue;
  }
  return v * stiffness;
}

WheelCollider::WheelCollider() {
  // Compared with an angle in radians (see slipAngle), so the peak lies at about 11.5 degrees.
  sidewaysFriction.extremumSlip = 0.2f;
  sidewaysFriction.extremumValue = 1.0f;
  sidewaysFriction.asymptoteSlip = 0.5f;
  sidewaysFriction.asymptoteValue = 0.75f;
}

// Adds no shape: the wheel meets the ground only through the ray in FixedStepInternal.
void WheelCollider::BuildShape(ShapeBuilder&) const {}

void WheelCollider::OnEnable() {
  Collider::OnEnable();
  World().AddWheel(this);
}

void WheelCollider::OnDisable() {
  Collider::OnDisable();
  World().RemoveWheel(this);
  // Stops GetGroundHit from reporting the last contact, and other wheels from counting this one
  // when they share out the body's mass.
  grounded_ = false;
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

// On false, `hit` is left untouched. The step does not fill in the collider, so it is added here.
bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  hit.collider = hitCollider_.get();
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Transform* t = transform();
  Vector3 top = t->TransformPoint(center_);
  float extension = std::clamp(suspensionDistance - compression_, 0.0f, suspensionDistance);
  position = top - t->up() * extension;
  // Applied right to left: spin about the axle, then steering, then the object's own rotation.
  rotation = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up()) *
             Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

void WheelCollider::FixedStepInternal(float dt) {
  Rigidbody* rb = stepBody_;
  if (!state().active || !rb || rb->isKinematic() || dt <= 0) {
    grounded_ = false;
    return;
  }
  Transform* t = transform();
  Vector3 up = t->up();
  Vector3 top = t->TransformPoint(center_);
  float r = std::max(radius, 0.01f);
  // A solid disc, m r^2 / 2; the floor keeps the divisions below finite for a massless wheel.
  float inertia = std::max(0.5f * mass * r * r, 1e-4f);

  // Drive and brake act on the wheel's spin.
  angularVelocity_ += motorTorque / inertia * dt;
  float brake = std::max(brakeTorque, 0.0f) / inertia * dt;
  // The brake stops the spin but cannot reverse it: with a brake of 5, a spin of 3 becomes 0 and
  // -8 becomes -3.
  angularVelocity_ = std::fabs(angularVelocity_) <= brake ? 0.0f : angularVelocity_ - std::copysign(brake, angularVelocity_);
  angularVelocity_ -= angularVelocity_ * std::min(wheelDampingRate * dt / inertia, 1.0f);

  int mask = 0;
  for (int l = 0; l < 32; ++l)
    if (World().LayersCollide(gameObject()->layer(), l)) mask |= 1 << l;
  RaycastHit ray;
  grounded_ = RayIgnoringBody(rb, mask, top, -up, suspensionDistance + r, ray);
  if (!grounded_) {
    compression_ = 0.0f;
    // On landing, the damper then measures compression speed from a fully extended spring.
    lastCompression_ = 0.0f;
    hitCollider_ = nullptr;
    spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
    return;
  }
  hitCollider_ = ray.collider;
  // With travel 0.3, radius 0.5 and a hit at 0.6, extension is 0.1 and compression 0.2. A hit
  // nearer than the radius counts as full compression.
  float extension = std::clamp(ray.distance - r, 0.0f, suspensionDistance);
  compression_ = suspensionDistance - extension;
  float compressionSpeed = (compression_ - lastCompression_) / dt;
  lastCompression_ = compression_;
  float target = std::clamp(suspensionSpring.targetPosition, 0.0f, 1.0f) * suspensionDistance;
  // On rebound the damper term is negative; the clamp below keeps the suspension from pulling the
  // body down.
  float load = suspensionSpring.spring * (compression_ - target) + suspensionSpring.damper * compressionSpeed;
  // Fully compressed, the wheel carries at least what the spring alone would.
  load = std::max(load, 0.0f);
  Vector3 wheelCentre = top - up * extension;
  rb->AddForceAtPosition(up * load, wheelCentre);

  // Tyre forces at the contact, along the steered wheel's heading and across it.
  Quaternion steer = t->rotation() * Quaternion::AngleAxis(steerAngle, Vector3::up());
  Vector3 n = ray.normal;
  Vector3 forward = Vector3::ProjectOnPlane(steer * Vector3::forward(), n).normalized();
  Vector3 side = Vector3::ProjectOnPlane(steer * Vector3::right(), n).normalized();
  Vector3 v = rb->GetPointVelocity(ray.point);
  float vLong = Vector3::Dot(v, forward);
  float vLat = Vector3::Dot(v, side);
  // Each grounded wheel moves an equal part of the body: 1200 on four wheels gives 300 each. A
  // wheel yet to run its step counts by its earlier grounded_.
  int wheelsOnBody = 0;
  for (WheelCollider* w : World().wheels)
    if (w->stepBody_ == rb && w->grounded_) ++wheelsOnBody;
  float share = rb->mass() / static_cast<float>(std::max(wheelsOnBody, 1));

  // Longitudinal: the force that would make the tyre roll without slip this step, limited by grip.
  float slipSpeed = angularVelocity_ * r - vLong;
  // The force changes both the body's speed and the wheel's spin, so both resist it. Share 300,
  // radius 0.5 and inertia 2.5 give about 9.7.
  float effMass = 1.0f / (1.0f / share + r * r / inertia);
  float wanted = slipSpeed * effMass / dt;
  float slipRatio = slipSpeed / std::max(std::fabs(vLong), 1.0f);
  // Below the extremum the full peak is allowed, as Evaluate's rising part would leave almost no
  // grip at tiny slips to hold a standing car.
  float gripLong = std::fabs(slipRatio) <= forwardFriction.extremumSlip
                       ? forwardFriction.extremumValue * forwardFriction.stiffness
                       : forwardFriction.Evaluate(slipRatio);
  float fLong = std::clamp(wanted, -gripLong * load, gripLong * load);
  angularVelocity_ -= fLong * r / inertia * dt;
  // The tyre's reaction may have turned a braked wheel again; within this step's braking it stays
  // locked.
  if (brakeTorque > 0 && std::fabs(angularVelocity_) <= brake) angularVelocity_ = 0.0f;

  // Sideways: the force that cancels the sideways slide this step, limited by grip.
  float slipAngle = std::atan2(std::fabs(vLat), std::max(std::fabs(vLong), 1.0f));
  float gripLat = slipAngle <= sidewaysFriction.extremumSlip
                      ? sidewaysFriction.extremumValue * sidewaysFriction.stiffness
                      : sidewaysFriction.Evaluate(slipAngle);
  float fLat = std::clamp(-vLat * share / dt, -gripLat * load, gripLat * load);

  // Zero forceAppPointDistance applies the force at the tyre's bottom, a value of r at the wheel's
  // centre.
  Vector3 applyAt = wheelCentre - up * (r - forceAppPointDistance);
  rb->AddForceAtPosition(forward * fLong + side * fLat, applyAt);

  spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt * Mathf::Rad2Deg, 360.0f);
  hit_.point = ray.point;
  hit_.normal = n;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = side;
  hit_.force = load;
  hit_.forwardSlip = slipRatio;
  // A signed ratio, unlike the unsigned angle used for grip.
  hit_.sidewaysSlip = vLat / std::max(std::fabs(vLong), 1.0f);
}

}  // namespace fp
