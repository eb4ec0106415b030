/*
 * Flies a helicopter by adding accelerations to its rigid body. Each physics step runs the base
 * vehicle step and then, unless dead, FlightStep, which measures altitude, applies aerodynamic
 * lift and turns the driver's input into lift along RotorAxis and torque. LiftAcceleration relies
 * on the altitude measured earlier in that step.
 */
#include "vehicles/helicopter.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/aircraft_altitude.h"

namespace fp {

void Helicopter::Awake() {
  Vehicle::Awake();
  if (Rigidbody* rb = rigidbody.get()) rb->SetMaxAngularVelocity(MAX_ANGULAR_VELOCITY);
}

void Helicopter::Update() {
  Vehicle::Update();
  if (!dead) isAirborne = !Physics::Raycast(transform()->position(), Vector3::down(), AIRBORNE_PROBE);
}

void Helicopter::FixedUpdate() {
  Vehicle::FixedUpdate();
  if (!dead) FlightStep();
}

Vector3 Helicopter::RotorAxis() const {
  const Transform* t = transform();
  const Vector3 n = (t->up() + t->forward() * ROTOR_FORWARD_TILT).normalized();
  // For a tilt between 0 and 1, shrinking the vertical part before normalising leans the axis
  // further over, so more of the lift pushes sideways.
  return (n - Vector3::Project(n, Vector3::up()) * ROTOR_FORWARD_TILT).normalized();
}

float Helicopter::LiftAcceleration(const Vector3& axis, float throttle) const {
  const Vector3 v = Velocity();
  // Is 1 when moving straight against the axis, as in a vertical drop with the rotor level, and 0
  // when moving along it. A body at rest has no direction and gets 0.
  const float s = v.sqrMagnitude() > 0.0f ? Mathf::Clamp01(-Vector3::Dot(axis, v.normalized())) : 0.0f;
  const float extra = Mathf::Lerp(0.0f, extraForceWhenStopping, s);
  const float g = Mathf::Clamp01((GROUND_EFFECT_HEIGHT - altitude) * Mathf::Max(throttle, 0.0f) * axis.y *
                                 GROUND_EFFECT_FACTOR);
  // At zero throttle only the last two terms remain: gravity's counterpart less HOVER_DEFICIT.
  return g * groundEffectAcceleration + (1.0f + extra) * throttle * rotorForce - Physics::gravity().y - HOVER_DEFICIT;
}

void Helicopter::FlightStep() {
  altitude = AircraftAltitude::Measure(*this);
  Rigidbody* rb = rigidbody.get();
  const Transform* t = transform();
  // Flying nose-first lifts a little; flying backwards pushes down.
  const Vector3 nose = (t->forward() + t->up() * AERODYNAMIC_NOSE_TILT).normalized();
  if (rb) rb->AddForce(t->up() * (aerodynamicLift * Vector3::Dot(Velocity(), nose)), ForceMode::Acceleration);

  // Cleared before the driver check so that an empty seat leaves no stale values; the aerodynamic
  // force above acts even without a driver.
  appliedForce = appliedTorque = Vector3();
  Actor* driver = Driver();
  if (!driver || !driver->controller) {
    animatorInput = Vector4();
    return;
  }
  const Vector4 input = ClampInput(driver->controller->HelicopterInput()) * engine.power;
  animatorInput = input;
  const float yaw = input.x, throttle = input.y, roll = input.z, pitch = input.w;
  const Vector3 axis = RotorAxis();
  const float lift = LiftAcceleration(axis, throttle);
  const float gain = manouverability * CONTROL_TORQUE_GAIN * ControlFactor();
  // Burning scales the whole lift, including the part that offsets gravity.
  appliedForce = axis * (burning ? BURNING_LIFT * lift : lift);
  // These are body axes, as AddRelativeTorque expects, whereas appliedForce is in world axes.
  appliedTorque = Vector3(pitch * gain, yaw * gain, -roll * gain);
  if (!rb) return;
  rb->AddForce(appliedForce, ForceMode::Acceleration);
  rb->AddRelativeTorque(appliedTorque, ForceMode::Acceleration);
}

}  // namespace fp
