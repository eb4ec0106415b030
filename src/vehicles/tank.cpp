/*
 * Adds tracks, skid steering and a flying turret to the base vehicle. Each override calls the base
 * version first and then does its own part. The drive torques are written to the wheels in the
 * physics step, while the track models are placed from the resulting wheel poses once per frame.
 * Both stop when the vehicle is dead, so the brakes set at death stay on.
 */
#include "vehicles/tank.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/runtime/time.h"

namespace fp {

void Tank::Awake() {
  Vehicle::Awake();
  // Lowers the centre of mass by `extraStability`, which makes the hull harder to tip over.
  if (Rigidbody* body = rigidbody.get()) body->SetCenterOfMass(body->centerOfMass() + Vector3::down() * extraStability);
}

void Tank::Update() {
  Vehicle::Update();
  if (dead) return;
  UpdateTrack(wheelCollidersLeft, tracksLeft.get(), trackOffsetLeft);
  UpdateTrack(wheelCollidersRight, tracksRight.get(), trackOffsetRight);
}

void Tank::UpdateTrack(const std::vector<Ref<WheelCollider>>& wheels, Transform* track, Vector2& uvOffset) {
  // Both the height and the tilt need two wheels, so a side with fewer is left alone.
  if (wheels.size() < 2 || !wheels[0] || !wheels[1]) return;
  float height[2], turn[2];
  for (int i = 0; i < 2; ++i) {
    WheelCollider* w = wheels[static_cast<size_t>(i)].get();
    Vector3 position;
    Quaternion rotation;
    w->GetWorldPose(position, rotation);
    height[i] = transform()->InverseTransformPoint(position).y - TRACK_BASE_HEIGHT;
    turn[i] = w->rpm() * w->radius;
  }
  if (track) {
    Vector3 p = track->localPosition();
    // Wheel heights of 0.1 and 0.3 place the track at 0.2 + 0.7 = 0.9.
    p.y = (height[0] + height[1]) * 0.5f + TRACK_CENTER_HEIGHT;
    track->SetLocalPosition(p);
    // The tilt is the slope between the two wheels: a difference of 0.413 over 4.13 is about 5.7
    // degrees, giving an x angle of -95.7. The -90 is the track's angle when level.
    track->SetLocalEulerAngles(
        Vector3(std::atan2(height[0] - height[1], TRACK_SAMPLE_DISTANCE) * -Mathf::Rad2Deg - 90.0f, 0.0f, 0.0f));
  }
  // Scrolls by the mean of both wheels' rpm times radius.
  uvOffset.x += Time::deltaTime() * trackUvSpeedMultiplier * (turn[0] + turn[1]) * 0.5f;
}

void Tank::FixedUpdate() {
  Vehicle::FixedUpdate();
  if (dead) return;
  ApplyDrive();
}

void Tank::ApplyDrive() {
  // 1.
  WheelFrictionCurve friction;
  // The first left wheel's curve serves as the template for both sides; only the stiffness is
  // changed.
  if (!wheelCollidersLeft.empty() && wheelCollidersLeft[0]) friction = wheelCollidersLeft[0]->forwardFriction;
  friction.stiffness = 1.0f;
  float brake = IDLE_BRAKE;
  leftTorque = rightTorque = 0.0f;
  float pitch = 0.0f;
  // 2.
  Actor* driver = Driver();
  ActorController* c = driver ? driver->controller.get() : nullptr;
  // A burning tank ignores its driver and falls back to the idle brake with a silent engine pitch.
  if (c && !burning) {
    const Vector2 in = c->CarInput();
    if (in.x != 0.0f || in.y != 0.0f) {
      const float t = maxTorque;
      // With x = 0.5, y = 1 and a torque of 7000, the left side would get 10500 and is cut to
      // 7000, while the right gets 3500, so the tank turns right.
      leftTorque = Mathf::Clamp(in.y * t + in.x * t, -t, t);
      rightTorque = Mathf::Clamp(in.y * t - in.x * t, -t, t);
      friction.stiffness = driveStiffness;
      brake = 0.0f;
    }
    // A driver without input idles at 0.7; a combined input of 0.3 already reaches the full pitch
    // of 1.
    pitch = Mathf::Clamp01(Mathf::Abs(in.y) + Mathf::Abs(in.x) + 0.7f);
  }
  // 3.
  engine.targetPitch = pitch;
  auto apply = [&](const std::vector<Ref<WheelCollider>>& side, float torque) {
    for (const Ref<WheelCollider>& ref : side)
      if (WheelCollider* w = ref.get()) {
        w->motorTorque = torque;
        w->brakeTorque = brake;
        w->forwardFriction = friction;
      }
  };
  apply(wheelCollidersLeft, leftTorque);
  apply(wheelCollidersRight, rightTorque);
}

void Tank::DriverEntered() {
  Vehicle::DriverEntered();
  if (OwnerIndicator* o = ownerIndicator.get())
    if (Actor* d = Driver()) o->SetOwner(d->team);
}

void Tank::DriverLeft() {
  Vehicle::DriverLeft();
  // -1 stands for no owner.
  if (OwnerIndicator* o = ownerIndicator.get()) o->SetOwner(-1);
}

void Tank::Die(Actor* killer) {
  Vehicle::Die(killer);
  for (const Ref<Transform>& t : autoDestroyOnKill)
    if (Transform* x = t.get()) Object::Destroy(x->gameObject());
  for (const auto* side : {&wheelCollidersLeft, &wheelCollidersRight})
    for (const Ref<WheelCollider>& ref : *side)
      if (WheelCollider* w = ref.get()) {
        w->motorTorque = 0.0f;
        w->brakeTorque = DEATH_BRAKE;
      }
}

void Tank::Explode() {
  Vehicle::Explode();
  if (Joint* j = towerJoint.get()) Object::Destroy(j);
  // The joint is destroyed before the routine starts, since the tower can only fly off once
  // nothing ties it to the hull.
  StartRoutine(LaunchWreck());
}

Routine Tank::LaunchWreck() {
  // The pushes wait for the next physics step. As velocity changes they ignore mass: the tower
  // rises at 19 to 31 metres per second, the hull at 1 to 5.
  co_await Wait::FixedUpdate();
  if (Rigidbody* hull = rigidbody.get())
    hull->AddForce(Vector3::up() * 3.0f + Random::insideUnitSphere() * 2.0f, ForceMode::VelocityChange);
  if (Rigidbody* tower = towerRigidbody.get()) {
    tower->WakeUp();
    tower->AddForce(Vector3::up() * 25.0f + Random::insideUnitSphere() * 6.0f, ForceMode::VelocityChange);
    tower->AddTorque(Random::insideUnitSphere() * 10.0f, ForceMode::VelocityChange);
  }
}

}  // namespace fp
