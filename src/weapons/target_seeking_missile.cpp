/*
 * Guides a missile through ejection, climb and dive. StartTravelling runs Launch, which resets the
 * flight state and registers with the target vehicle; from then on FrameStep runs Guide ahead of
 * the rocket's own step. The aim point comes from a vehicle or from a tracker. Hits that stop it,
 * explosions, pooling and disabling all go through StopTracking, which takes the missile off the
 * vehicle's list.
 */
#include "weapons/target_seeking_missile.h"

#include <cmath>
#include <exception>

#include "actors/actor.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"
#include "vehicles/vehicle.h"
#include "weapons/target_tracker.h"

namespace fp {

void TargetSeekingMissile::ClearTrackers() {
  pointTargetProvider.reset();
  SetTrackerTarget(nullptr);
}

// Only records the target; the vehicle itself is told in Launch, so this has to be called before
// the missile starts travelling.
void TargetSeekingMissile::SetTrackerTarget(Vehicle* vehicle) {
  currentTarget = vehicle;
  isTrackingTarget = vehicle != nullptr;
}

void TargetSeekingMissile::SetPointTargetProvider(TargetTracker* tracker) { pointTargetProvider = tracker; }

bool TargetSeekingMissile::TargetPoint(Vector3& point) const {
  // A missile that stopped tracking still knows its vehicle: it keeps a target point, so the
  // missing rule (fall under gravity) applies to it.
  if (Vehicle* v = currentTarget.get()) {
    point = v->TargetLockPoint();
    return true;
  }
  if (TargetTracker* provider = pointTargetProvider.get()) {
    point = provider->pointTargetLos;
    return true;
  }
  return false;
}

void TargetSeekingMissile::ResetFields() {
  Rocket::ResetFields();
  // StopTracking must come before ClearTrackers, which wipes the flag and the vehicle reference
  // needed to leave that vehicle's list.
  StopTracking();
  ClearTrackers();
}

void TargetSeekingMissile::StartTravelling() {
  try {
    Rocket::StartTravelling();
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
  // A separate try block lets Launch set up the guidance even when the rocket's own start has
  // thrown.
  try {
    Launch();
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

void TargetSeekingMissile::Launch() {
  const Vector3 forward = transform()->forward();
  Actor* shooter = source.get();
  // With ejectSpeed 10 and a shooter moving forward at 20 m/s, the missile leaves at 10 + 20 * 0.9
  // = 28 m/s.
  velocity = forward * ejectSpeed + (shooter ? shooter->Velocity() * INHERITED_VELOCITY : Vector3());
  noTargetVelocity = forward * configuration.speed;
  thrustStartAction.StartLifetime(thrusterStartTime);
  inaccurateDiveAction.Start();
  cannotMissDiveAction.Stop();
  diving = thrustEnabled = missing = false;
  phaseThroughCollisionsAtStart = false;

  Vector3 target;
  const bool hasTarget = TargetPoint(target);
  Vehicle* vehicle = isTrackingTarget ? currentTarget.get() : nullptr;
  if (vehicle) {
    // Fixed at launch and not updated as the target moves: a lock point at height 30 gives a climb
    // goal of 230.
    targetAltitude = target.y + TARGET_ALTITUDE_GAIN;
    vehicle->AddTrackingMissile(this);
  } else {
    targetAltitude = transform()->position().y + TARGET_ALTITUDE_GAIN;
  }
  if (hasTarget)
    phaseThroughCollisionsAtStart = shooter && shooter->aiControlled &&
                                    Vector3::Distance(target, transform()->position()) > AI_PHASE_THROUGH_MIN_TARGET_DISTANCE;

  // Rocket::StartTravelling has just lit the light; it stays dark until Guide starts the motor.
  if (Light* l = light.get()) l->SetEnabled(false);
  if (trailParticles) trailParticles->Stop(true);
  driftPhase = Random::Range(0.0f, 10000.0f);
  if (alwaysTakeDirectPath || (vehicle && vehicle->directJavelinPath)) diving = true;
}

void TargetSeekingMissile::FrameStep() {
  if (InFlight()) Guide(Time::deltaTime());
  Rocket::FrameStep();
}

void TargetSeekingMissile::Guide(float dt) {
  if (isTrackingTarget) {
    Vehicle* v = currentTarget.get();
    if (v && v->CountermeasuresAreActive()) {
      missing = true;
      StopTracking();
    }
  }
  // Until the motor lights, only the countermeasure check above runs.
  if (!thrustStartAction.TrueDone()) return;
  if (!thrustEnabled) {
    if (Light* l = light.get()) l->SetEnabled(true);
    if (trailParticles) trailParticles->Play(true);
    thrustEnabled = true;
    // Without a tracked vehicle the missile jumps to full speed along its launch heading; a
    // tracking one builds up speed through the steering below.
    if (!isTrackingTarget) velocity = noTargetVelocity;
  }
  Vector3 target;
  // With nothing to aim at, velocity, heading and damage stay as they are.
  if (!TargetPoint(target)) return;

  const float t = Time::time();
  Vector3 to = target - transform()->position();
  // Shifts the aim point by up to maxDrift on each axis. The unequal rates keep the two waves out
  // of step, and driftPhase makes each missile wander differently.
  to.x += std::sin(driftPhase + t * 0.93f * driftSpeed) * maxDrift;
  to.z += std::sin(driftPhase + t * 0.87f * driftSpeed) * maxDrift;

  bool steer = true;
  Vector3 desired;
  if (!diving) {
    Vector3 flat = to;
    flat.y = 0.0f;
    // Weighs climb against a horizontal direction of length 1: 200 m below the goal clamps to 3,
    // about 72 degrees up; 1 m below gives 45 degrees; at or above it the flight is level.
    const float climb = Mathf::Clamp(targetAltitude - transform()->position().y, 0.0f, MAX_CLIMB);
    desired = (flat.normalized() + Vector3::up() * climb).normalized() * configuration.speed;
    if (flat.magnitude() < DIVE_DISTANCE) {
      diving = true;
      cannotMissDiveAction.Start();
    }
  } else if (missing) {
    steer = false;
  } else {
    // Subtracting part of the current heading cancels sideways motion. For a target along (1, 0)
    // and a heading of (0.6, 0.8), the result points along (0.82, -0.24), against the drift.
    desired = (to.normalized() - velocity.normalized() * VELOCITY_COMPENSATION).normalized() * configuration.speed;
    // A negative dot product means the target is now behind the missile, so it has flown past.
    if ((isTrackingTarget || pointTargetProvider) && cannotMissDiveAction.Done() && Vector3::Dot(velocity, to) < 0.0f) {
      missing = true;
      StopTracking();
    }
  }

  if (missing) {
    velocity += Physics::gravity() * dt;
  } else if (steer) {
    // The reduced rate, 0.7 * 200 = 140 by default, applies during the climb and until the timer
    // started at launch runs out.
    const float a = diving && inaccurateDiveAction.TrueDone() ? correctionAcceleration
                                                              : INACCURATE_ACCELERATION_MULTIPLIER * correctionAcceleration;
    velocity = Vector3::MoveTowards(velocity, desired, a * dt);
  }

  // Chosen again on each guided frame, so a dive that flattens out drops back to the normal
  // damage.
  const bool steep = diving && Vector3::Dot(transform()->forward(), Vector3::down()) > STEEP_DIVE_DOT;
  configuration.damage = steep ? divingDamage : damage;

  if (velocity.sqrMagnitude() > 0.0f)
    transform()->SetRotation(
        Quaternion::RotateTowards(transform()->rotation(), Quaternion::LookRotation(velocity), TURN_SPEED * dt));
}

bool TargetSeekingMissile::MoveAndCollide(const Vector3& delta) {
  // The body keeps the heading the guidance turned it to; the sweep only moves it.
  const Quaternion heading = transform()->rotation();
  const bool flying = Rocket::MoveAndCollide(delta);
  if (flying) transform()->SetRotation(heading);
  return flying;
}

Projectile::HitResult TargetSeekingMissile::HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  // For its first 15 m, a tracking AI missile launched at a distant target ignores whatever it
  // touches, such as cover close to the shooter.
  if (isTrackingTarget && !missing && phaseThroughCollisionsAtStart && travelDistance < AI_PHASE_THROUGH_COLLIDER_DISTANCE) {
    countsAsHit = false;
    return HitResult::None;
  }
  const HitResult result = Rocket::HandleHit(ray, hit, countsAsHit);
  if (result == HitResult::Stop || result == HitResult::StopNoDecal) StopTracking();
  return result;
}

bool TargetSeekingMissile::Explode(const Vector3& point, const Vector3& normal) {
  StopTracking();
  return Rocket::Explode(point, normal);
}

void TargetSeekingMissile::StopTracking() {
  // Makes repeated calls harmless: a missile that hits, explodes and returns to the pool leaves
  // the list once.
  if (!isTrackingTarget) return;
  if (Vehicle* v = currentTarget.get()) v->DropTrackingMissile(this);
  isTrackingTarget = false;
}

void TargetSeekingMissile::OnReturnedToPool() {
  Rocket::OnReturnedToPool();
  StopTracking();
}

void TargetSeekingMissile::OnDisable() {
  try {
    StopTracking();
  } catch (...) {
    // Switching off happens at teardown too, when the vehicle may be half gone.
  }
}

}  // namespace fp
