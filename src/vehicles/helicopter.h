#pragma once
// A vehicle that flies on a rotor. Every physics step it measures its altitude, gets a little lift
// from flying nose-first and, with a driver, lifts along its slightly forward-tilted rotor axis by
// the collective throttle and the engine's power, with a boost when moving against the rotor axis
// and a ground effect near the ground; pitch, yaw and roll come from control torques. A level
// helicopter at zero throttle sinks at HOVER_DEFICIT m/s². Forces and torques are accelerations:
// mass and inertia do not matter.
//
// Burning, the rotor keeps BURNING_LIFT of its lift and the pilot keeps `controlWhenBurning` of
// the control torques: a burning helicopter comes down, but can still be steered a little.
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "vehicles/vehicle.h"

namespace fp {

class Helicopter : public Vehicle {
 public:
  static constexpr float CONTROL_TORQUE_GAIN = 0.35f;
  static constexpr float GROUND_EFFECT_HEIGHT = 20.0f;
  static constexpr float GROUND_EFFECT_FACTOR = 0.1f;
  static constexpr float AERODYNAMIC_NOSE_TILT = 0.15f;
  static constexpr float ROTOR_FORWARD_TILT = 0.05f;
  static constexpr float HOVER_DEFICIT = 0.5f;
  static constexpr float BURNING_LIFT = 0.3f;
  static constexpr float MAX_ANGULAR_VELOCITY = 1.5f;
  static constexpr float AIRBORNE_PROBE = 3.0f;

  Helicopter() { SetName("Helicopter"); }

  template <class V>
  void Reflect(V& v) {
    Vehicle::Reflect(v);
    v("rotorForce", rotorForce);
    v("manouverability", manouverability);
    v("extraForceWhenStopping", extraForceWhenStopping);
    v("controlWhenBurning", controlWhenBurning);
    v("groundEffectAcceleration", groundEffectAcceleration);
    v("aerodynamicLift", aerodynamicLift);
    v("flightAltitudeMultiplier", flightAltitudeMultiplier);
  }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

  bool ShouldBeAvoided() const override { return !isAirborne && Vehicle::ShouldBeAvoided(); }
  bool IsAircraft() const override { return true; }

  // The rotor axis of the current pose: up tilted forward a little, then flattened a little.
  Vector3 RotorAxis() const;
  // The rotor's lift acceleration along `axis` for this throttle (already scaled by the engine's
  // power) at the current altitude and velocity, before the burning share.
  float LiftAcceleration(const Vector3& axis, float throttle) const;
  // The control factor: 1, or controlWhenBurning while burning.
  float ControlFactor() const { return burning ? controlWhenBurning : 1.0f; }

  float rotorForce = 5.0f;
  float manouverability = 1.0f;
  float extraForceWhenStopping = 0.3f;
  float controlWhenBurning = 0.1f;
  float groundEffectAcceleration = 2.0f;
  float aerodynamicLift = 0.03f;
  float flightAltitudeMultiplier = 1.0f;
  float altitude = 0.0f;
  bool isAirborne = false;
  // What the rotor applied in the last physics step: the lift acceleration (world axes, after the
  // burning share) and the control angular acceleration (own axes); zero without a driver.
  Vector3 appliedForce, appliedTorque;

 private:
  void FlightStep();
};

}  // namespace fp
