/*
 * Drives a car through its wheel colliders. Update turns the driver's clamped input into torque,
 * braking and steering and sets the engine's pitch target, and LateUpdate then copies the
 * resulting wheel poses to the models. SetBrakes holds all wheels while nobody drives, from Awake
 * until a driver enters and again once the driver leaves.
 */
#include "vehicles/car.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"
#include "vehicles/arcade_car.h"

namespace fp {

void Car::Awake() {
  Vehicle::Awake();
  // Lowers the centre of mass relative to its current position, by 0.5 with the default, so a
  // second call would lower it again.
  if (Rigidbody* body = rigidbody.get()) body->SetCenterOfMass(body->centerOfMass() + Vector3::down() * extraStability);
  SetBrakes(0.0f, PARKING_BRAKE);
}

void Car::SetBrakes(float motorTorque, float brakeTorque) {
  for (WheelConfiguration& w : carWheels)
    if (WheelCollider* c = w.collider.get()) {
      c->motorTorque = motorTorque;
      c->brakeTorque = brakeTorque;
    }
}

// Update writes brakeTorque on motor wheels only, so the parking brake has to be released here or
// the other wheels would keep dragging.
void Car::DriverEntered() {
  Vehicle::DriverEntered();
  for (WheelConfiguration& w : carWheels)
    if (WheelCollider* c = w.collider.get()) c->brakeTorque = 0.0f;
}

// The engine stays on: its pitch target falls to 0 in the frame step.
void Car::DriverLeft() { SetBrakes(0.0f, PARKING_BRAKE); }

void Car::Update() {
  Vehicle::Update();
  if (dead) return;
  Actor* driver = Driver();
  float pitch = driver ? 0.5f : 0.0f;
  ActorController* c = driver ? driver->controller.get() : nullptr;
  if (c && !burning) {
    const Vector2 in = ClampInput(c->CarInput());
    const float dt = Time::deltaTime();
    // The rate is five full locks per second: from centre to the default 40 degrees takes 0.2 s.
    steerAngle = Mathf::MoveTowards(steerAngle, in.x * maxSteer, maxSteer * 5.0f * dt);
    const float k = in.y > 0.0f ? 0.6f : 0.2f;
    for (WheelConfiguration& w : carWheels) {
      WheelCollider* wheel = w.collider.get();
      if (!wheel) continue;
      if (w.motor) {
        wheel->motorTorque = in.y * maxTorque;
        const float rpm = wheel->rpm();
        // At 50 rpm, throttle -1 brakes; once the wheel slows to 10 rpm the brake is released and
        // the same input drives it backwards.
        if ((in.y < 0.0f && rpm > COUNTER_BRAKE_RPM) || (in.y > 0.0f && rpm < -COUNTER_BRAKE_RPM)) {
          wheel->brakeTorque = COUNTER_BRAKE;
          pitch = 0.5f;
        } else {
          wheel->brakeTorque = 0.0f;
          // Full throttle gives a pitch of 1.1 forwards but 0.7 in reverse. With several motor
          // wheels the last one decides.
          pitch = Mathf::Abs(in.y) * k + 0.5f;
        }
      }
      if (w.steer) wheel->steerAngle = steerAngle;
    }
  }
  engine.targetPitch = pitch;
}

void Car::LateUpdate() {
  for (WheelConfiguration& w : carWheels) {
    WheelCollider* wheel = w.collider.get();
    // The first child of the collider's transform is the wheel model; a collider without children
    // has nothing to pose.
    if (!wheel || wheel->transform()->childCount() == 0) continue;
    Vector3 position;
    Quaternion rotation;
    wheel->GetWorldPose(position, rotation);
    Transform* model = wheel->transform()->GetChild(0);
    model->SetPosition(position);
    model->SetRotation(rotation);
  }
}

void Car::Die(Actor* killer) {
  Vehicle::Die(killer);
  for (WheelConfiguration& w : carWheels)
    if (WheelCollider* c = w.collider.get()) c->gameObject()->SetActive(false);
}

bool Car::CanTurnTowards(const Vector3& offset) const {
  return WaypointIsReachable(offset, transform()->forward(), 2.0f * turningRadius);
}

}  // namespace fp
