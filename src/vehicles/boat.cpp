/*
 * Floats, drives and sinks a boat in BoatStep, which FixedUpdate runs after the base vehicle's
 * step. Buoyancy is applied first, and its count of submerged points decides whether the driver's
 * input has any effect. Die only sets up the sinking state, and later steps play it out.
 */
#include "vehicles/boat.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/rigidbody.h"
#include "world/floating_rigidbody.h"

namespace fp {

void Boat::Awake() {
  Vehicle::Awake();
  // A centre of mass below the origin helps the hull right itself.
  if (Rigidbody* rb = rigidbody.get()) rb->SetCenterOfMass(Vector3(0.0f, -stability, 0.0f));
}

void Boat::FixedUpdate() {
  Vehicle::FixedUpdate();
  BoatStep();
}

void Boat::Die(Actor* killer) {
  Vehicle::Die(killer);
  sinkTimer.StartLifetime(Random::Range(SINK_TIME_MIN, SINK_TIME_MAX));
  sinkTorque = Random::onUnitSphere() * sinkingMaxTorque;
  // Cuts the yaw share to a tenth, so the wreck mainly rolls and pitches.
  sinkTorque.y *= 0.1f;
  sinking = true;
}

void Boat::PlayImpactSound(const Vector3& point) {
  if (!dead) Vehicle::PlayImpactSound(point);
}

bool Boat::IsInWater() const {
  // The timer restarts in each wet step, so bobbing out of the water for under 2 s still counts.
  if (inWaterTimer.TrueDone()) return false;
  Rigidbody* rb = rigidbody.get();
  return !rb || rb->velocity().magnitude() < STILL_SPEED;
}

void Boat::BoatStep() {
  Rigidbody* rb = rigidbody.get();
  const Transform* t = transform();
  buoyancy = floatAcceleration;
  if (sinking) {
    // A capsized boat (up axis pointing down) gets no roll torque.
    const float upright = Mathf::Clamp01(Vector3::Dot(t->up(), Vector3::up()));
    float grow = 1.0f;
    if (!sinkTimer.TrueDone()) {
      grow = sinkTimer.Ratio();
      // Halfway through the sinking time, 15 and 9 give a buoyancy of 12.
      buoyancy = Mathf::Lerp(floatAcceleration, sinkingFloatAcceleration, grow);
    } else {
      buoyancy = sinkingFloatAcceleration;
    }
    if (rb) rb->AddRelativeTorque(sinkTorque * (upright * grow), ForceMode::Acceleration);
  }

  std::vector<Transform*> samplers;
  samplers.reserve(floatingSamplers.size());
  for (const Ref<Transform>& s : floatingSamplers) samplers.push_back(s.get());
  FloatingRigidbody::AddAccelerationAtPosition push;
  if (rb) push = [rb](const Vector3& a, const Vector3& at) { rb->AddForceAtPosition(a, at, ForceMode::Acceleration); };
  submergedSamplers = FloatingRigidbody::ApplyFloatingPhysics(samplers, push, floatDepth, buoyancy);
  inWater = submergedSamplers > 1;
  if (inWater) inWaterTimer.Start();

  // Placed after the buoyancy so that a wreck still floats and sinks but no longer drives.
  if (dead) return;
  float pitch = 0.0f;
  Actor* driver = Driver();
  ActorController* c = driver ? driver->controller.get() : nullptr;
  if (c) pitch = 0.7f;
  if (inWater && c) {
    const Vector2 input = ClampInput(c->BoatInput()) * engine.power;
    const float steer = input.x, throttle = input.y;
    animatorInput = Vector4(steer, throttle, 0.0f, 0.0f);
    Vector3 forward = t->forward();
    // Levelled so that a hull pitched by waves is not driven up or down.
    forward.y = 0.0f;
    if (rb) {
      rb->AddForce(forward.normalized() * DriveAcceleration(throttle), ForceMode::Acceleration);
      rb->AddRelativeTorque(t->up() * (steer * turnSpeed), ForceMode::Acceleration);
    }
    // Runs from 1 to 1.3 under way; a driver out of the water leaves it at 0.7.
    pitch = 1.0f + 0.3f * Mathf::Clamp01(0.5f * Mathf::Abs(steer) + Mathf::Abs(throttle));
  }
  engine.targetPitch = pitch;
}

}  // namespace fp
