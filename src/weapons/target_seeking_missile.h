#pragma once
// TargetSeekingMissile: ejected slowly, it lights its motor after thrusterStartTime, climbs
// toward TARGET_ALTITUDE_GAIN m above its target, dives once within DIVE_DISTANCE m horizontally
// and hits harder when diving steeply. It steers at a limited acceleration onto a locked vehicle
// or the point a tracker looks at. Countermeasures of the tracked vehicle, or passing the target
// in the dive, make it miss: it stops steering and falls. While it homes on a vehicle it is in
// that vehicle's tracking missiles. Pooled like a rocket.
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "weapons/rocket.h"

namespace fp {

class TargetTracker;
class Vehicle;

class TargetSeekingMissile : public Rocket {
 public:
  static constexpr float TURN_SPEED = 700.0f;
  static constexpr float TARGET_ALTITUDE_GAIN = 200.0f;
  static constexpr float INACCURATE_ACCELERATION_MULTIPLIER = 0.7f;
  static constexpr float DIVE_DISTANCE = 50.0f;
  static constexpr float VELOCITY_COMPENSATION = 0.3f;
  static constexpr float AI_PHASE_THROUGH_COLLIDER_DISTANCE = 15.0f;
  // An AI launch at a target farther than this passes through what it meets at first.
  static constexpr float AI_PHASE_THROUGH_MIN_TARGET_DISTANCE = 30.0f;
  // Share of the shooter's velocity the missile keeps at launch.
  static constexpr float INHERITED_VELOCITY = 0.9f;
  // Largest climb term per unit of horizontal direction.
  static constexpr float MAX_CLIMB = 3.0f;
  // forward . down above this counts as a steep dive (about 37 degrees off vertical).
  static constexpr float STEEP_DIVE_DOT = 0.8f;

  template <class V>
  void Reflect(V& v) {
    Rocket::Reflect(v);
    v("ejectSpeed", ejectSpeed);
    v("thrusterStartTime", thrusterStartTime);
    v("alwaysTakeDirectPath", alwaysTakeDirectPath);
    v("damage", damage);
    v("divingDamage", divingDamage);
    v("correctionAcceleration", correctionAcceleration);
    v("maxDrift", maxDrift);
    v("driftSpeed", driftSpeed);
  }

  // A copy handed out again homes on nothing until it is given a target.
  void ResetFields() override;
  void StartTravelling() override;
  void FrameStep() override;
  bool MoveAndCollide(const Vector3& delta) override;
  HitResult HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) override;
  bool Explode(const Vector3& point, const Vector3& normal) override;
  void OnReturnedToPool() override;
  void OnDisable() override;

  void ClearTrackers();
  void SetTrackerTarget(Vehicle* vehicle);
  void SetPointTargetProvider(TargetTracker* tracker);
  void ForceDirectMode() { diving = true; }
  // Leaves the tracked vehicle's tracking missiles and stops homing on it.
  void StopTracking();
  // The point it steers at: its vehicle's lock point (even after it stopped tracking it), else
  // the provider's point target.
  bool TargetPoint(Vector3& point) const;

  float ejectSpeed = 10.0f;
  bool diving = false;
  bool thrustEnabled = false;
  bool missing = false;
  TimedAction thrustStartAction{0.5f};
  TimedAction cannotMissDiveAction{1.0f};
  TimedAction inaccurateDiveAction{3.0f};
  float thrusterStartTime = 0.5f;
  bool alwaysTakeDirectPath = false;
  float damage = 800.0f;
  float divingDamage = 1500.0f;
  float correctionAcceleration = 200.0f;
  float maxDrift = 0.5f;
  float driftSpeed = 1.0f;
  Vector3 noTargetVelocity;
  float driftPhase = 0.0f;
  float targetAltitude = 0.0f;
  Ref<Vehicle> currentTarget;
  bool isTrackingTarget = false;
  bool phaseThroughCollisionsAtStart = false;
  Ref<TargetTracker> pointTargetProvider;

 private:
  void Launch();
  void Guide(float dt);
};

}  // namespace fp
