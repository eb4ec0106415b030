#pragma once
// The drive model of cars, jeeps, quads and amphibious vehicles: ray-cast suspension wheels
// hold the body up and the drive, turn, slide and brake act as accelerations, independent of the
// body's mass. It has a forward and a reverse gear with a pause after each change, a turn that
// grows with speed, a stop assist that halves a slow car's velocity each step, drifting,
// downforce, a lowered centre of mass on the ground, handling in the air and afloat, and a spawn
// lock that holds a new car in place (braking) until a driver enters or 2 s have passed on the
// ground. Without a driver it brakes, except for a short coast after the player jumped out fast.
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "vehicles/vehicle.h"

namespace fp {

class Collider;
class FloatingRigidbody;
class SoundBank;

class ArcadeCar : public Vehicle {
 public:
  enum class ReverseTurnType { ReverseSpeed = 0, ReverseThrottle = 1, Never = 2 };

  // Below these speeds (m/s) the braking rule and the stop assist take over.
  static constexpr float BRAKE_RULE_MIN_SPEED = 0.5f;
  static constexpr float STOP_ASSIST_DRAG = 50.0f;
  static constexpr float SPAWN_LOCK_TIME = 2.0f;

  template <class V>
  void Reflect(V& v) {
    Vehicle::Reflect(v);
    v("acceleration", acceleration);
    v("reverseAcceleration", reverseAcceleration);
    v("accelerationTipAmount", accelerationTipAmount);
    v("frictionTipAmount", frictionTipAmount);
    v("topSpeed", topSpeed);
    v("speedTurnTorque", speedTurnTorque);
    v("baseTurnTorque", baseTurnTorque);
    v("tankTurning", tankTurning);
    v("reverseTurnType", reverseTurnType);
    v("slideDrag", slideDrag);
    v("brakeDrag", brakeDrag);
    v("driftByAcceleration", driftByAcceleration);
    v("brakeAccelerationTriggerSpeed", brakeAccelerationTriggerSpeed);
    v("driftByBrake", driftByBrake);
    v("brakeDriftMinSpeed", brakeDriftMinSpeed);
    v("driftingSlip", driftingSlip);
    v("driftDuration", driftDuration);
    v("isAmphibious", isAmphibious);
    v("extraStability", extraStability);
    v("groundDrag", groundDrag);
    v("groundAngularDrag", groundAngularDrag);
    v("groundSteeringDrag", groundSteeringDrag);
    v("airDrag", airDrag);
    v("airAngularDrag", airAngularDrag);
    v("downforcePerSpeed", downforcePerSpeed);
    v("suspensionShiftSounds", suspensionShiftSounds);
    v("brakeSounds", brakeSounds);
  }

  void Awake() override;
  void FixedUpdate() override;
  void Die(Actor* killer) override;
  bool IsAmphibious() const override { return isAmphibious; }
  bool IsInWater() const override;
  bool IsChangingGears() const { return !gearChangeAction.TrueDone(); }
  // Whether the AI driver can make the turn to a waypoint at this world offset.
  bool CanTurnTowards(const Vector3& offset) const;

  // The steps of one physics step, callable on their own.
  void ApplyDriveInput();
  void UpdateEngineSound();
  void ApplyGroundHandling();
  void ApplyFriction();
  void ApplyAirHandling();
  void ApplyPartialAirHandling();
  void ApplyWaterHandling();
  void ApplyDownforce();
  // The yaw acceleration per unit of steer at this forward speed and throttle.
  float TurnTorque(float vz, float y) const;
  void ShiftGear(bool forward);
  void PlaySuspensionSound(float volume);
  void PlayBrakeSound(float volume);
  // Unfreezes the body and ends the spawn lock.
  void ReleaseSpawnLock();

  float acceleration = 8.0f;
  float reverseAcceleration = 4.0f;
  float accelerationTipAmount = 0.3f;
  float frictionTipAmount = 0.1f;
  float topSpeed = 10.0f;
  float speedTurnTorque = 0.3f;
  float baseTurnTorque = 3.0f;
  bool tankTurning = false;
  ReverseTurnType reverseTurnType = ReverseTurnType::ReverseSpeed;
  float slideDrag = 5.0f;
  float brakeDrag = 0.5f;
  bool driftByAcceleration = false;
  float brakeAccelerationTriggerSpeed = 0.5f;
  bool driftByBrake = true;
  float brakeDriftMinSpeed = 5.0f;
  float driftingSlip = 0.5f;
  float driftDuration = 1.5f;
  bool isAmphibious = false;
  float extraStability = 0.0f;
  float groundDrag = 0.1f, groundAngularDrag = 3.0f;
  float groundSteeringDrag = 0.0f;
  float airDrag = 0.0f, airAngularDrag = 0.1f;
  float downforcePerSpeed = 0.15f;
  Ref<SoundBank> suspensionShiftSounds, brakeSounds;
  Ref<FloatingRigidbody> floatingBody;
  float maxSpeedTurnTorque = 3.0f;
  TimedAction groundedAction{0.1f};
  bool braking = true;
  TimedAction driftAction{1.5f};
  TimedAction spawnLockAction{SPAWN_LOCK_TIME};
  bool spawnLocked = false;
  bool inReverseGear = false;
  TimedAction gearChangeAction{0.5f};
  TimedAction reverseShiftAction{0.2f};
  TimedAction suspensionSoundAction{0.6f};
  TimedAction coastAction{1.0f};
  Vector3 centerOfMass, loweredCenterOfMass;
  Ref<Collider> ownCollider;
  int wheelPhase = 0;
  // The drive input of this step, as read from the driver's controller.
  Vector2 input;
  float suspensionSoundVolume = 0.0f;

 protected:
  void PlayerEntered() override;
  void PlayerLeft() override;
  void DriverEntered() override;

 private:
  void SetHandling(const Vector3& centre, float drag, float angularDrag);
};

// A waypoint at this world offset can be turned to with the given turn-circle size (metres):
// always when near (under 4 m), else when further than the size × the sine of its angle off the
// forward direction, plus 1 m.
bool WaypointIsReachable(const Vector3& offset, const Vector3& forward, float turnSize);

FP_REFLECT_ENUM(ArcadeCar::ReverseTurnType, ReverseSpeed, ReverseThrottle, Never)

}  // namespace fp
