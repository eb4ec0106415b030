#pragma once
// The fixed-wing vehicle. Every physics step it measures its altitude and, once the entry timer
// has run out, flies by lift and control authority read from two curves over the angle of attack,
// thrust along its thruster, drag against sideways and vertical motion, an airbrake, an automatic
// landing gear and a lift ramp after take-off or a touch-down. Lift fades out below 30 m/s and is
// gone below 10 m/s. Without a driver it keeps a tenth of its lift and a fifth of its thrust.
// Forces and torques are accelerations: mass and inertia do not matter.
//
// Burning, the plane glides on with less thrust and drag: its base thrust is BURNING_ACCELERATION,
// its perpendicular drag a tenth and its body's drags zero. These apply only while it burns; the
// tunables themselves never change, so a plane whose fire is put out flies as before.
#include <vector>

#include "core/timed_action.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "vehicles/vehicle.h"

namespace fp {

class Plane : public Vehicle {
 public:
  static constexpr float ENTRY_TIME = 1.0f;
  static constexpr float GEAR_TIME = 2.0f;
  static constexpr float AIRBRAKE_THROTTLE = -0.3f;
  static constexpr float AIRBORNE_ALTITUDE = 3.0f;
  static constexpr float LANDING_ALTITUDE = 50.0f;
  static constexpr float LOW_ALTITUDE = 10.0f;
  static constexpr float GEAR_UP_ALTITUDE = 20.0f;
  static constexpr float GEAR_UP_SPEED = 30.0f;
  static constexpr float LIFT_MIN_SPEED = 10.0f;
  static constexpr float LIFT_FULL_SPEED = 30.0f;
  static constexpr float BURNING_ACCELERATION = 4.0f;
  static constexpr float BURNING_PERPENDICULAR_DRAG = 0.1f;

  Plane() { SetName("Plane"); }

  template <class V>
  void Reflect(V& v) {
    Vehicle::Reflect(v);
    v("liftVsAngleOfAttack", liftVsAngleOfAttack);
    v("controlVsAngleOfAttack", controlVsAngleOfAttack);
    v("thruster", thruster);
    v("baseLift", baseLift);
    v("acceleration", acceleration);
    v("accelerationThrottleUp", accelerationThrottleUp);
    v("accelerationThrottleDown", accelerationThrottleDown);
    v("throttleEngineAudioPitchControl", throttleEngineAudioPitchControl);
    v("autoPitchTorqueGain", autoPitchTorqueGain);
    v("perpendicularDrag", perpendicularDrag);
    v("pitchSensitivity", pitchSensitivity);
    v("yawSensitivity", yawSensitivity);
    v("rollSensitivity", rollSensitivity);
    v("liftGainTime", liftGainTime);
    v("controlWhenBurning", controlWhenBurning);
    v("flightAltitudeMultiplier", flightAltitudeMultiplier);
    v("landingGearActivationObjects", landingGearActivationObjects);
  }

  void Awake() override;
  void FixedUpdate() override;
  void StartBurning(Actor* source) override;

  bool ShouldBeAvoided() const override { return !isAirborne && Vehicle::ShouldBeAvoided(); }
  bool IsAircraft() const override { return true; }

  void RetractLandingGear();
  void ExtendLandingGear();

  // The thrust at zero throttle and the perpendicular drag in effect now (reduced while burning).
  float EffectiveAcceleration() const { return burning ? BURNING_ACCELERATION : acceleration; }
  float EffectivePerpendicularDrag() const {
    return burning ? perpendicularDrag * BURNING_PERPENDICULAR_DRAG : perpendicularDrag;
  }

  AnimationCurve liftVsAngleOfAttack;
  AnimationCurve controlVsAngleOfAttack;
  Ref<Transform> thruster;
  float baseLift = 0.5f;
  float acceleration = 10.0f;
  float accelerationThrottleUp = 12.0f;
  float accelerationThrottleDown = 8.0f;
  float throttleEngineAudioPitchControl = 0.1f;
  float autoPitchTorqueGain = -0.001f;
  float perpendicularDrag = 1.0f;
  float pitchSensitivity = 1.0f, yawSensitivity = 0.5f, rollSensitivity = 1.0f;
  float liftGainTime = 7.0f;
  float controlWhenBurning = 0.1f;
  float flightAltitudeMultiplier = 1.0f;
  std::vector<Ref<GameObject>> landingGearActivationObjects;

  bool airbrake = false;
  bool gearsRetracted = false;
  float altitude = 0.0f;
  bool isAirborne = false;
  TimedAction entryTimer{ENTRY_TIME};
  TimedAction liftGainTimer{7.0f};
  TimedAction gearUpTimer{GEAR_TIME};
  TimedAction gearDownTimer{GEAR_TIME};
  // What the model applied in the last physics step: the acceleration (world axes) and the
  // angular acceleration (the plane's own axes); zero while passive.
  Vector3 appliedForce, appliedTorque;
  // The last step's angle of attack (degrees), speed factor and lift (before the doubling).
  float angleOfAttack = 0.0f, speedFactor = 0.0f, lift = 0.0f;

 protected:
  void DriverEntered() override;

 private:
  void FlightStep();
  // The body's own drags: zero while burning, the recorded ones otherwise.
  void ApplyBodyDrag();

  float bodyDrag_ = 0.0f, bodyAngularDrag_ = 0.0f;
  bool bodyDragCut_ = false;
};

}  // namespace fp
