/*
 * Simulates fixed-wing flight as one acceleration and one angular acceleration per physics step.
 * FixedUpdate runs the base vehicle step, brings the body's drags in line with the burning state,
 * then calls FlightStep unless the plane is dead. FlightStep turns altitude, pilot input and local
 * velocity into gear changes, lift, thrust, drag and torque. Timers restarted by DriverEntered
 * hold the plane passive at first and then ease its lift in.
 */
#include "vehicles/plane.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/aircraft_altitude.h"

namespace fp {

void Plane::Awake() {
  Vehicle::Awake();
  // Rebuilt here because liftGainTime is a tunable that may differ from the 7 seconds the timer is
  // declared with.
  liftGainTimer = TimedAction(liftGainTime);
  if (Rigidbody* rb = rigidbody.get()) {
    bodyDrag_ = rb->drag();
    bodyAngularDrag_ = rb->angularDrag();
  }
}

void Plane::DriverEntered() {
  Vehicle::DriverEntered();
  entryTimer.Start();
  liftGainTimer.StartLifetime(liftGainTime);
}

void Plane::StartBurning(Actor* source) {
  Vehicle::StartBurning(source);
  // Comes after the base call because ApplyBodyDrag reads the burning flag.
  ApplyBodyDrag();
}

void Plane::ApplyBodyDrag() {
  // Remembers which state was last written to the body, so FixedUpdate touches the drags only when
  // burning has changed.
  bodyDragCut_ = burning;
  Rigidbody* rb = rigidbody.get();
  if (!rb) return;
  rb->SetDrag(burning ? 0.0f : bodyDrag_);
  rb->SetAngularDrag(burning ? 0.0f : bodyAngularDrag_);
}

void Plane::RetractLandingGear() {
  gearsRetracted = true;
  if (Animator* a = animator.get()) a->SetBool("landing gears", false);
  for (const Ref<GameObject>& g : landingGearActivationObjects)
    if (GameObject* o = g.get()) o->SetActive(false);
}

void Plane::ExtendLandingGear() {
  gearsRetracted = false;
  if (Animator* a = animator.get()) a->SetBool("landing gears", true);
  for (const Ref<GameObject>& g : landingGearActivationObjects)
    if (GameObject* o = g.get()) o->SetActive(true);
}

void Plane::FixedUpdate() {
  Vehicle::FixedUpdate();
  // A fire put out by repairs gives the body its drags back.
  if (bodyDragCut_ != burning) ApplyBodyDrag();
  if (!dead) FlightStep();
}

void Plane::FlightStep() {
  // Cleared before the passive return below, so readers see zero instead of the previous step's
  // values.
  appliedForce = appliedTorque = Vector3();
  altitude = AircraftAltitude::Measure(*this);
  isAirborne = altitude > AIRBORNE_ALTITUDE;

  Actor* driver = Driver();
  ActorController* pilot = driver ? driver->controller.get() : nullptr;
  const bool hasDriver = pilot != nullptr;
  const Vector4 input = hasDriver ? ClampInput(pilot->AirplaneInput()) : Vector4();
  animatorInput = input;
  const float yaw = input.x, throttle = input.y, roll = input.z, pitch = input.w;
  airbrake = throttle < AIRBRAKE_THROTTLE;

  // Just after entry the plane stays passive; holding the brake keeps it so.
  if (!entryTimer.TrueDone()) {
    // Restarting on every braked step means the plane wakes one full second after the brake is
    // released.
    if (hasDriver && airbrake) entryTimer.Start();
    return;
  }

  const float speed = localVelocity.z;
  const bool landing = (!hasDriver || airbrake) && altitude < LANDING_ALTITUDE;
  if (landing) {
    // Each timer is restarted while its condition fails, so the gear moves only after two unbroken
    // seconds: landing for down, or above 20 m and faster than 30 m/s for up. Brief dips do not
    // make it flap.
    gearUpTimer.Start();
  } else {
    if (altitude <= GEAR_UP_ALTITUDE || speed <= GEAR_UP_SPEED) gearUpTimer.Start();
    gearDownTimer.Start();
  }
  if (gearDownTimer.TrueDone() && gearsRetracted) {
    ExtendLandingGear();
  } else if (gearUpTimer.TrueDone() && !gearsRetracted) {
    RetractLandingGear();
  }

  // The angle is positive when the plane sinks relative to its nose: 50 m/s forward and 5 m/s down
  // gives about 5.7 degrees.
  angleOfAttack = Mathf::Atan2(-localVelocity.y, speed) * 57.29578f;
  const float c = liftVsAngleOfAttack.Evaluate(angleOfAttack);
  // Control authority scales with engine power, so the stick does nothing with the engine at zero.
  // The automatic pitch below is kept out of this factor.
  float k = controlVsAngleOfAttack.Evaluate(angleOfAttack) * engine.power;
  speedFactor = Mathf::Clamp01(Mathf::InverseLerp(LIFT_MIN_SPEED, LIFT_FULL_SPEED, speed));
  const bool low = landing && altitude < LOW_ALTITUDE;
  const float gearDrag = hasDriver ? (low ? 0.7f : 1.0f) : (landing ? 0.1f : 1.0f);

  float autoPitch = speed * c * autoPitchTorqueGain;
  // At 25 m/s the speed factor is 0.75, so with a curve value of 1 and baseLift 0.5 the lift is 25
  // * 0.75 * 0.5 = 9.375 before doubling.
  lift = speed * c * speedFactor * baseLift * (hasDriver ? 1.0f : 0.1f);
  if (!liftGainTimer.TrueDone()) {
    const float r = liftGainTimer.Ratio();
    // Squaring makes the ramp start gently: halfway through, only a quarter of the lift is there.
    lift *= r * r;
    autoPitch *= r * r;
  }
  float thrust = engine.power * engine.power * (hasDriver ? 1.0f : 0.2f);
  if (burning) {
    k *= controlWhenBurning;
    lift *= 0.6f;
    thrust *= 0.7f;
  }

  float brake = 0.0f;
  if ((landing || speed > 60.0f) && airbrake) {
    brake = landing ? speed * -0.1f : speed * -0.05f;
    // Rolling out on the runway: no thrust, a firmer brake, and the lift ramp starts over.
    if (low && speed > 0.1f && speed < 30.0f) {
      liftGainTimer.StartLifetime(liftGainTime);
      thrust = 0.0f;
      // This part does not shrink with speed, so it finishes the stop; the 0.1 m/s floor above
      // keeps it from pushing a halted plane backwards. At 20 m/s the brake is -2 - 0.5 = -2.5.
      brake -= 0.5f;
    }
  }

  const Transform* t = transform();
  const Vector3 velocity = Velocity();
  const float perpendicular = EffectivePerpendicularDrag();
  // Built along the plane's own axes, then turned into world axes: sideways drag is always full,
  // vertical drag fades with the speed factor, and the brake acts along the nose.
  const Vector3 dragLocal(-perpendicular * Vector3::Dot(t->right(), velocity),
                          -perpendicular * speedFactor * gearDrag * Vector3::Dot(t->up(), velocity), brake);
  const Vector3 drag = t->TransformDirection(dragLocal);

  float a = EffectiveAcceleration();
  if (hasDriver) {
    // Zero throttle gives the base value and either end gives its own limit: from 10, half
    // throttle up gives 11 and half down gives 9. While burning the base is 4, so half up gives 8.
    a = throttle >= 0.0f ? Mathf::Lerp(a, accelerationThrottleUp, throttle)
                         : Mathf::Lerp(a, accelerationThrottleDown, -throttle);
    engine.targetPitch = 1.0f + throttle * throttleEngineAudioPitchControl;
  }
  const Transform* thrustAxis = thruster ? thruster.get() : t;
  appliedForce = (drag + thrustAxis->forward() * (a * thrust) + t->up() * lift) * 2.0f;
  appliedTorque = Vector3(autoPitch + k * pitch * pitchSensitivity, k * yaw * yawSensitivity,
                          2.0f * k * -roll * rollSensitivity);
  if (Rigidbody* rb = rigidbody.get()) {
    rb->AddForce(appliedForce, ForceMode::Acceleration);
    rb->AddRelativeTorque(appliedTorque, ForceMode::Acceleration);
  }
}

}  // namespace fp
