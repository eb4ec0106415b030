/*
 * Moves a car body in a fixed order at each physics step: wheel forces, ground contact, driver
 * input, then one handling mode for water, ground, partial contact or air, and downforce last
 * unless afloat. ApplyDriveInput decides `braking` before ApplyFriction reads it, so the two
 * cannot be swapped. Timers carry decisions across steps, such as gear pauses, drifting, coasting
 * and recent ground contact. The ground and air modes overwrite the body's centre of mass and
 * drags through SetHandling, so values set elsewhere do not last.
 */
#include "vehicles/arcade_car.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "vehicles/car_wheel.h"
#include "world/floating_rigidbody.h"
#include "world/sound_bank.h"

namespace fp {
namespace {

constexpr float SUSPENSION_SOUND_MIN_LOAD = 0.3f;
constexpr float NEAR_WAYPOINT = 4.0f;

}  // namespace

// The cross product of the unit offset and the forward direction has the sine of their angle as
// its length. With a turn size of 10, a point straight to the side must be more than 11 m away,
// and one 30 degrees off more than 6 m. The near test also keeps a zero distance out of the
// division.
bool WaypointIsReachable(const Vector3& offset, const Vector3& forward, float turnSize) {
  const float distance = offset.magnitude();
  if (distance < NEAR_WAYPOINT) return true;
  return distance > turnSize * Vector3::Cross(offset / distance, forward).magnitude() + 1.0f;
}

void ArcadeCar::Awake() {
  Vehicle::Awake();
  Rigidbody* body = rigidbody.get();
  // 1.
  spawnLockAction.Start();
  spawnLocked = true;
  // Height stays free so that the car can settle on its suspension while it is held in place.
  if (body) body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
  // 2.
  ownCollider = GetComponent<Collider>();
  floatingBody = GetComponent<FloatingRigidbody>();
  if (body) {
    // Read before any handling mode changes it, because this is the value the air handling
    // restores.
    centerOfMass = body->centerOfMass();
    body->SetSleepThreshold(0.05f);
  }
  loweredCenterOfMass = centerOfMass - Vector3(0.0f, extraStability, 0.0f);
  driftAction = TimedAction(driftDuration);
  // Caps the speed part of the turn: 10 m/s times 0.3 gives 3.
  maxSpeedTurnTorque = topSpeed * speedTurnTorque;
  // The random start lets different cars update different wheels in the same step.
  wheelPhase = Random::Range(0, 2);
}

void ArcadeCar::FixedUpdate() {
  Vehicle::FixedUpdate();
  if (dead) return;
  Rigidbody* body = rigidbody.get();
  if (!body) return;
  // 1.
  const int stride = playerIsInside ? 1 : 2;
  // With the player inside, the stride is 1 and all wheels update. Otherwise four wheels alternate
  // between 0 and 2 in one step and 1 and 3 in the next.
  wheelPhase = (wheelPhase + 1) % stride;
  for (size_t i = static_cast<size_t>(wheelPhase); i < wheels.size(); i += static_cast<size_t>(stride))
    if (CarWheel* w = wheels[i].get()) w->UpdateWheel();
  int grounded = 0;
  float maxLoad = 0.0f;
  // Wheels skipped above still push with their last result, so the body is held up in each step.
  for (const Ref<CarWheel>& ref : wheels) {
    CarWheel* w = ref.get();
    if (!w || !w->isTouchingGround) continue;
    ++grounded;
    body->AddForceAtPosition(w->acceleration, w->touchGroundWorldPoint, ForceMode::Acceleration);
    maxLoad = std::max(maxLoad, w->suspensionLoad);
  }
  if (maxLoad > SUSPENSION_SOUND_MIN_LOAD && body->velocity().magnitude() > 0.5f)
    PlaySuspensionSound((maxLoad - SUSPENSION_SOUND_MIN_LOAD) * 1.5f + 0.5f);
  // 2.
  if (grounded > 2) groundedAction.Start();
  // Three touching wheels restart the 0.1 s timer, so a shorter hop still counts as being on the
  // ground.
  const bool airborne = groundedAction.TrueDone();
  const bool floating = floatingBody && floatingBody->waterDragApplied;
  // 3.
  if (HasDriver()) {
    // Floating gives drive only to an amphibious car; any other needs recent ground contact.
    if (!airborne || (floating && isAmphibious)) ApplyDriveInput();
    UpdateEngineSound();
  } else {
    // PlayerLeft may have started the coast timer, and the brakes stay off until it runs out.
    braking = coastAction.TrueDone();
  }
  // 4.
  if (floating) {
    // Leaving here skips the ground and air drags as well as the downforce.
    ApplyWaterHandling();
    return;
  }
  // 5.
  if (!airborne) {
    ApplyGroundHandling();
  } else if (grounded == 0) {
    ApplyAirHandling();
  } else {
    ApplyPartialAirHandling();
  }
  // 6.
  ApplyDownforce();
}

void ArcadeCar::ApplyDriveInput() {
  Rigidbody* body = rigidbody.get();
  Actor* driver = Driver();
  ActorController* c = driver ? driver->controller.get() : nullptr;
  if (!body || !c) return;
  const Vector3 v = localVelocity;
  const float s = Mathf::Abs(v.z);
  // 1.
  input = ClampInput(c->CarInput());
  const float x = input.x, y = input.y;
  animatorInput = Vector4(x, y, 0.0f, 0.0f);
  // 2. The sign of 0 counts as forward: letting go while rolling backward brakes, while rolling
  // forward it coasts.
  if (c->ForceStopVehicle()) {
    braking = true;
  } else if (s > BRAKE_RULE_MIN_SPEED) {
    braking = Mathf::Sign(y) != Mathf::Sign(v.z);
  } else {
    // Near standstill the car holds itself unless throttle is given; with tank turning, steering
    // also frees it.
    braking = Mathf::Abs(y) < 0.05f && (!tankTurning || Mathf::Abs(x) < 0.05f);
  }
  // 3.
  if (braking && s > topSpeed * 0.5f) PlayBrakeSound(Mathf::Clamp01(s / topSpeed));
  if (SoundBank* bank = brakeSounds.get(); bank && bank->IsPlaying())
    bank->MoveVolume(braking ? Mathf::Clamp01(s / topSpeed + 0.3f) : 0.0f, 2.0f);
  // 4.
  if (driftByBrake && braking && s > brakeDriftMinSpeed) driftAction.Start();
  // 5.
  float d = 0.0f;
  // The thrust stays 0 for the whole gear change.
  if (!IsChangingGears()) {
    d = y * (y > 0.0f ? acceleration : reverseAcceleration);
    // Reverse needs the throttle held back at under 0.1 m/s forward until the 0.2 s timer ends.
    // Other steps outside a gear change restart that timer, so a brief tap does not shift. Going
    // back to forward gear has no such wait.
    if (!inReverseGear && y < 0.0f && v.z < 0.1f) {
      if (v.z < 0.0f) d = 0.0f;
      if (reverseShiftAction.TrueDone()) ShiftGear(false);
    } else {
      if (inReverseGear && y > 0.0f && v.z > -0.1f) ShiftGear(true);
      reverseShiftAction.Start();
    }
  }
  const Vector3 up = transform()->up();
  // Pushing below the centre of mass lifts the nose when accelerating forward.
  body->AddForceAtPosition(transform()->forward() * d, body->worldCenterOfMass() - up * accelerationTipAmount,
                           ForceMode::Acceleration);
  // 6.
  const float e = TurnTorque(v.z, y);
  body->AddRelativeTorque(Vector3(0.0f, x * e, 0.0f), ForceMode::Acceleration);
}

// With the default values, 5 m/s gives 1.5 from speed plus the full base of 3, so 4.5. Without
// tank turning the base fades in up to 0.5 m/s, so a standing car cannot turn on the spot.
float ArcadeCar::TurnTorque(float vz, float y) const {
  float e = Mathf::Min(Mathf::Abs(vz * speedTurnTorque), maxSpeedTurnTorque);
  if (!tankTurning) {
    e += Mathf::Lerp(0.0f, baseTurnTorque, Mathf::Clamp01(Mathf::Abs(2.0f * vz)));
  } else if (!IsChangingGears()) {
    e += baseTurnTorque;
  }
  if (reverseTurnType == ReverseTurnType::ReverseSpeed && inReverseGear) e = -e;
  if (reverseTurnType == ReverseTurnType::ReverseThrottle) e *= Mathf::Sign(y);
  return e;
}

void ArcadeCar::ShiftGear(bool forward) {
  inReverseGear = !forward;
  // IsChangingGears reads this timer, which cuts the thrust and drops the engine pitch.
  gearChangeAction.Start();
  forward ? engine.PlayShiftForward() : engine.PlayShiftReverse();
}

void ArcadeCar::UpdateEngineSound() {
  Actor* driver = Driver();
  ActorController* c = driver ? driver->controller.get() : nullptr;
  const float y = c ? c->CarInput().y : 0.0f;
  float pitch = 0.5f, throttle = 0.0f;
  if (IsChangingGears()) {
    pitch = 0.5f;
  } else if (!inReverseGear && y > 0.1f) {
    pitch = 0.5f + 0.6f * Mathf::Abs(y);
    throttle = y;
  } else if (inReverseGear && y < 0.1f) {
    pitch = 0.5f + 0.2f * Mathf::Abs(y);
    throttle = 0.8f * y;
  }
  // A suspension hit dips the pitch by up to 0.3, never below 0.5, and it recovers as the timer
  // runs.
  if (!suspensionSoundAction.TrueDone())
    pitch = Mathf::Lerp(Mathf::Max(0.5f, pitch - 0.3f), pitch, suspensionSoundAction.Ratio());
  engine.targetPitch = pitch;
  engine.targetThrottle = throttle;
}

void ArcadeCar::SetHandling(const Vector3& centre, float drag, float angularDrag) {
  Rigidbody* body = rigidbody.get();
  if (!body) return;
  body->SetCenterOfMass(centre);
  body->SetDrag(drag);
  body->SetAngularDrag(angularDrag);
}

void ArcadeCar::ApplyGroundHandling() {
  const bool drifting = !driftAction.TrueDone();
  // A drift lowers the angular drag so the car spins more freely: 3 with a slip of 0.5 becomes
  // 1.5.
  SetHandling(loweredCenterOfMass, groundDrag, groundAngularDrag * (drifting ? 1.0f - driftingSlip : 1.0f));
  ApplyFriction();
}

void ArcadeCar::ApplyFriction() {
  Rigidbody* body = rigidbody.get();
  if (!body) return;
  // Saved before the spawn lock forces the brakes on, so the lock alone does not trigger the stop
  // assist.
  const bool wasBraking = braking;
  const Vector3 v = localVelocity;
  // 1.
  if (spawnLocked) {
    braking = true;
    if (spawnLockAction.TrueDone()) ReleaseSpawnLock();
  }
  // 2.
  float f = 0.0f;
  // An empty car brakes with at least 0.5, even if its own brake drag is lower.
  if (braking) f = -v.z * (HasDriver() ? brakeDrag : Mathf::Max(brakeDrag, 0.5f));
  // 3. The stop assist.
  if (wasBraking && Mathf::Abs(v.y) < 0.5f && Mathf::Abs(v.x) < 1.0f && Mathf::Abs(v.z) < 0.5f) {
    // Must come after SetHandling, which would overwrite it; the next ground step puts the normal
    // drag back.
    body->SetDrag(STOP_ASSIST_DRAG);
    body->AddForce(body->velocity() * -0.5f, ForceMode::VelocityChange);
  }
  // 4.
  const Vector3 force = cachedLocalToWorldMatrix.MultiplyVector(Vector3(-v.x * slideDrag, 0.0f, f));
  // Sideways slip is resisted in proportion: 2 m/s with a slide drag of 5 gives 10 m/s² against
  // it.
  body->AddForceAtPosition(force, body->worldCenterOfMass() - transform()->up() * frictionTipAmount,
                           ForceMode::Acceleration);
  // 5.
  body->AddRelativeTorque(Vector3(0.0f, -body->angularVelocity().y * groundSteeringDrag, 0.0f), ForceMode::Acceleration);
}

void ArcadeCar::ApplyAirHandling() { SetHandling(centerOfMass, airDrag, airAngularDrag); }

// One or two wheels still touch, so the centre of mass stays low while the drags are those of the
// air.
void ArcadeCar::ApplyPartialAirHandling() { SetHandling(loweredCenterOfMass, airDrag, airAngularDrag); }

void ArcadeCar::ApplyWaterHandling() {
  // Only the centre of mass is set; both drags are left as they are.
  if (Rigidbody* body = rigidbody.get()) body->SetCenterOfMass(loweredCenterOfMass);
}

void ArcadeCar::ApplyDownforce() {
  Rigidbody* body = rigidbody.get();
  const Vector3 v = localVelocity;
  const float speed = v.magnitude();
  // The speed is a divisor below, so a car at rest must leave here.
  if (!body || speed <= 0.0f) return;
  // Sliding weakens the effect: 10 m/s straight ahead gives 1.5 down, but 6 m/s ahead within a
  // total of 10 gives 0.54.
  body->AddRelativeForce(Vector3(0.0f, -Mathf::Abs(v.z) * (v.z / speed) * downforcePerSpeed, 0.0f),
                         ForceMode::Acceleration);
}

void ArcadeCar::ReleaseSpawnLock() {
  spawnLocked = false;
  if (Rigidbody* body = rigidbody.get()) body->SetConstraints(RigidbodyConstraints::None);
}

void ArcadeCar::PlaySuspensionSound(float volume) {
  SoundBank* bank = suspensionShiftSounds.get();
  // While the timer runs, a harder hit only raises the volume of the sound already playing. The
  // timer and volume are kept without a sound bank too, as the engine pitch depends on the timer.
  if (suspensionSoundAction.TrueDone()) {
    suspensionSoundAction.Start();
    suspensionSoundVolume = volume;
    if (bank) {
      bank->PlayRandom();
      bank->SetVolume(volume);
    }
  } else if (volume > suspensionSoundVolume) {
    suspensionSoundVolume = volume;
    if (bank) bank->SetVolume(volume);
  }
}

void ArcadeCar::PlayBrakeSound(float volume) {
  SoundBank* bank = brakeSounds.get();
  if (!bank || bank->IsPlaying()) return;
  bank->PlayRandom();
  bank->SetVolume(volume);
}

void ArcadeCar::DriverEntered() {
  Vehicle::DriverEntered();
  if (spawnLocked) ReleaseSpawnLock();
  // A new driver starts in forward gear, after the usual gear pause.
  ShiftGear(true);
}

void ArcadeCar::PlayerEntered() {
  Vehicle::PlayerEntered();
  if (SoundBank* b = brakeSounds.get()) b->SetPriority(2);
  if (SoundBank* b = suspensionShiftSounds.get()) b->SetPriority(3);
}

void ArcadeCar::PlayerLeft() {
  // Above 8 m/s in either direction, the car rolls on for a second before the empty-car braking
  // begins.
  if (Mathf::Abs(localVelocity.z) > 8.0f) coastAction.Start();
  Vehicle::PlayerLeft();
  if (SoundBank* b = brakeSounds.get()) b->ResetPriority();
  if (SoundBank* b = suspensionShiftSounds.get()) b->ResetPriority();
}

void ArcadeCar::Die(Actor* killer) {
  Vehicle::Die(killer);
  // FixedUpdate picks no handling for a dead car, so the wreck keeps these values.
  ApplyAirHandling();
}

bool ArcadeCar::IsInWater() const {
  if (FloatingRigidbody* f = floatingBody.get()) return f->waterDragApplied;
  return Vehicle::IsInWater();
}

bool ArcadeCar::CanTurnTowards(const Vector3& offset) const {
  return tankTurning || WaypointIsReachable(offset, transform()->forward(), 3.0f);
}

}  // namespace fp
