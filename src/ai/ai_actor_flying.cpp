// Bots at the controls of helicopters and planes: the attack-run timers, and the laws that turn
// the flight waypoint, the target and the ground below into the four-axis flight input
// (x yaw, y throttle or collective, z roll, w pitch). Helicopters lift off, cruise, attack and
// land for passengers; planes take off, cruise, turn back, attack, break off before collisions
// and throw random manoeuvres against fast air targets.
#include <algorithm>
#include <cmath>

#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "core/extensions.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "vehicles/helicopter.h"
#include "vehicles/plane.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "world/water_level.h"

namespace fp {

namespace {

// Vectors no longer than about 1e-6 give the zero vector, so the angle tests below see a dot
// product of 0 for a craft or target at rest.
Vector3 Normalized(const Vector3& v) { return v.sqrMagnitude() > 1e-12f ? v.normalized() : Vector3(); }

// The compass heading of a direction, in degrees (0 along +z, 90 along +x).
float Heading(const Vector3& d) { return 90.0f - std::atan2(d.z, d.x) * Mathf::Rad2Deg; }

// The angle of an offset above the horizon, in degrees.
float Elevation(const Vector3& d) { return std::atan2(d.y, Extensions::ToGround(d).magnitude()) * Mathf::Rad2Deg; }

// The ground (or sea) height under a point, by a sphere cast from 10 m above it.
float GroundHeightBelow(const Vector3& point) {
  RaycastHit hit;
  if (Physics::SphereCast(point + Vector3(0.0f, 10.0f, 0.0f), 1.0f, Vector3::down(), hit, 999.0f,
                          AiActorController::AIRCRAFT_HEIGHT_CHECK_RAY_LAYER_MASK))
    return hit.point.y;
  // Nothing solid within reach means open sea, so the water level serves as the ground.
  return WaterLevel::GetHeight();
}

// The helicopter attitude law: yaw error damped by the yaw rate, pitch and roll towards their
// targets damped by their rates.
Vector3 HelicopterAttitude(const Vehicle* v, float gain, float pitchTarget, float yawError, float rollTarget) {
  const Vector3 euler = v->transform()->localEulerAngles();
  const Vector3 w = v->LocalAngularVelocity();
  // Returned as yaw, pitch, roll; the caller reorders them for the flight input. At gain 1 a pitch
  // error of 10 degrees asks for a full input of 1, less twice the pitch rate. Roll has its angles
  // swapped compared with pitch, which is why its damping term carries a plus sign.
  return Vector3(0.01f * gain * yawError - w.y, 0.1f * gain * Mathf::DeltaAngle(euler.x, pitchTarget) - 2.0f * w.x,
                 4.0f * w.z + 0.1f * gain * Mathf::DeltaAngle(rollTarget, euler.z));
}

// The helicopter lift law: full collective while far away unless well above the wanted height.
float Lift(float heightError, float distance, float verticalSpeed) {
  // Within 80 m the collective is the height error less the climb rate: 0.5 m too low while
  // climbing at 0.2 gives 0.3, and too high gives 0. Further out it is full power until the craft
  // is about 50 m too high.
  if (distance > 80.0f) return heightError - verticalSpeed <= -50.0f ? 0.0f : 1.0f;
  return std::max(heightError - verticalSpeed, 0.0f);
}

}  // namespace

// The bot sits in the aircraft: the vehicle's position stands for the bot's throughout.

// ---- attack-run timers (from the vehicle step routine)

void AiActorController::UpdateAttackRunTimers() {
  Vehicle* v = SeatedVehicle();
  const Actor* a = actor.get();
  if (!v || !a) return;
  const Seat* seat = a->seat.get();
  const bool armed = seat && seat->HasAnyMountedWeapons();
  const Actor* t = HasSpottedTarget() ? target.get() : nullptr;
  const Vector3 position = v->transform()->position();
  if (dynamic_cast<Helicopter*>(v)) {
    if (Squad* s = squad.get(); s && s->ShouldWaitForPassengers(v)) {
      // Restarted on every step of the wait, so the lift-off ramp begins only when the squad stops
      // waiting. Clearing touchedDown means the next landing has to report its own touchdown.
      liftOffAction.Start();
      touchedDown = false;
    }
    if (armed && t && Vector3::Dot(v->transform()->forward(), t->CenterPosition() - position) > 0.0f &&
        attackRunAction.TrueDone() && attackCooldownAction.TrueDone() &&
        Vector3::Distance(position, t->CenterPosition()) < HELICOPTER_ATTACK_RANGE) {
      // Both timers start together, so a full run of 4 seconds is followed by at least 4 more
      // before the next can begin.
      attackRunAction.StartLifetime(4.0f);
      attackCooldownAction.StartLifetime(8.0f);
    }
  } else if (dynamic_cast<Plane*>(v)) {
    if (!armed || !t || !attackRunAction.TrueDone()) return;
    const Vector3 offset = t->CenterPosition() - position;
    const Vector3 f = Extensions::ToGround(offset);
    // Negative for a target below: 100 m lower at 400 m gives -14 degrees, which passes the test
    // for less than 30 degrees of dive. The dot product limit of 0.85 keeps the target within
    // about 32 degrees of the nose.
    const float dive = std::atan2(offset.y, f.magnitude()) * Mathf::Rad2Deg;
    if (attackCooldownAction.TrueDone() && Vector3::Dot(Normalized(Extensions::ToGround(v->transform()->forward())), Normalized(f)) > 0.85f &&
        -dive < 30.0f && f.magnitude() > PLANE_ATTACK_MIN_DISTANCE) {
      // A run that lasts its full time can be followed by the next at once. One stopped early for
      // low altitude still has to wait out the cooldown.
      attackRunAction.StartLifetime(8.0f);
      attackCooldownAction.StartLifetime(8.0f);
    }
  }
}

// ---- helicopter

Vector4 AiActorController::GenerateHelicopterInput() {
  Vehicle* v = SeatedVehicle();
  const Actor* a = actor.get();
  if (!v || !a) return Vector4();
  // 1.
  if (!liftOffAction.TrueDone()) return Vector4(0.0f, liftOffAction.Ratio() * 1.5f - 1.0f, 0.0f, 0.0f);
  // 2.
  const Vector3 position = v->transform()->position();
  const Vector3 velocity = v->Velocity();
  const Vector3 predicted = position + velocity * 3.0f;
  const float predictedGround = GroundHeightBelow(predicted);
  const float h = position.y - std::min(predictedGround, GroundHeightBelow(position));
  // Judged 3 seconds ahead, to leave time to pull out: at 60 m over level ground and sinking at 15
  // per second, the value compared is 15.
  if (predicted.y - predictedGround < ATTACK_RUN_MIN_ALTITUDE) attackRunAction.Stop();
  // 3.
  const Seat* seat = a->seat.get();
  const Actor* t = HasSpottedTarget() ? target.get() : nullptr;
  // UpdateAttackRunTimers starts the run; this law only reads it and may stop it above for lack of
  // height.
  const bool attacking = seat && seat->HasAnyMountedWeapons() && t && !attackRunAction.TrueDone();
  // 4.
  const Squad* s = squad.get();
  // Landing takes precedence over attack and waypoint, and a pick-up over a scripted landing.
  const bool landing = s && (s->pickingUpPassengers || s->scriptedLanding);
  const Vector3 flatForward = Normalized(Extensions::ToGround(v->transform()->forward()));
  const Vector3 flatRight(flatForward.z, 0.0f, -flatForward.x);
  Vector3 goal;
  if (s && s->pickingUpPassengers) goal = s->pickUpPosition;
  else if (landing) goal = s->scriptedLandingPosition;
  else if (attacking) {
    Weapon* w = ActiveWeapon();
    const Transform* muzzle = w ? w->CurrentMuzzle() : nullptr;
    const Vector3 from = muzzle ? muzzle->position() : position;
    const Vector3 muzzleForward = muzzle ? muzzle->forward() : v->transform()->forward();
    // Moves the goal so that the muzzle bears on the target, not the nose. A muzzle that points
    // 0.1 to the right of the nose, at 200 m, shifts the goal 20 m to the left.
    goal = t->CenterPosition() + AimLead() -
           Vector3::ProjectOnPlane(muzzleForward, v->transform()->forward()) * Vector3::Distance(from, t->CenterPosition());
  } else if (hasFlightWaypoint) goal = flightWaypoint;
  else goal = position + flatForward;
  // 5.
  const Vector3 offset = goal - position;
  const float D = Extensions::ToGround(offset).magnitude();
  const float yawError = Mathf::DeltaAngle(v->transform()->eulerAngles().y, Heading(offset));
  const float H = s && s->outsideTransportVehicle ? 40.0f : targetFlightHeight;
  const float verticalSpeed = velocity.y;
  Vector3 attitude;
  float collective;
  if (landing) {
    // 6.
    const float aboveLandingPoint = position.y - goal.y;
    const float g = std::max(h, aboveLandingPoint);
    // Stays set until the lift-off wait clears it. IsReadyToPickUpPassengers reads it.
    if (g < 4.0f) touchedDown = true;
    // Distance pulls and speed brakes: 10 m to go at a speed of 5 gives 1 - 1 = 0, so the craft
    // slows down as it closes in. The sideways axis works the same way.
    const float forward = Mathf::Clamp(0.1f * Vector3::Dot(offset, flatForward) - 0.2f * Vector3::Dot(velocity, flatForward), -1.0f, 1.0f);
    const float side = Mathf::Clamp(0.1f * Vector3::Dot(offset, flatRight) - 0.2f * Vector3::Dot(velocity, flatRight), -1.0f, 1.0f);
    // A yaw error of 0 leaves only the damping, so the craft keeps its heading and slides to the
    // landing point by tilting.
    attitude = HelicopterAttitude(v, 2.0f, 15.0f * forward, 0.0f, -15.0f * side);
    // In the last 15 m the sink rate settles the collective: at 2 per second down it is 0.4 - 0.4
    // = 0, and a faster descent adds lift. Higher up, the craft holds 40 m until it is within 8 m
    // of the point horizontally, then comes down.
    collective = aboveLandingPoint < 15.0f ? -0.2f * verticalSpeed - 0.4f : Lift((D < 8.0f ? 0.0f : 40.0f) - g, D, verticalSpeed);
  } else {
    // 7.
    const float e = H - h;
    const float forward = Mathf::Clamp(0.02f * Vector3::Dot(offset, flatForward), -1.0f, 1.0f);
    const float side = Mathf::Clamp(0.02f * Vector3::Dot(offset, flatRight), -1.0f, 1.0f);
    // More than 5 m below the wanted height the craft stays level, so all lift goes into the
    // climb. Otherwise it leans into the goal: 25 m ahead gives 10 degrees, and 50 m or more the
    // full 20.
    float pitchTarget = e > 5.0f ? 0.0f : 20.0f * forward;
    const float rollTarget = e > 5.0f ? 0.0f : (attacking ? -35.0f : -25.0f) * side;
    float gain = 1.0f;
    if (attacking) {
      // Positive pitch is nose down, so a target 15 degrees below the horizon gives a pitch target
      // of +15. This also replaces the level attitude of the climb.
      pitchTarget = -Elevation(goal - position);
      gain = 2.5f;
    }
    attitude = HelicopterAttitude(v, gain, pitchTarget, yawError, rollTarget);
    collective = Lift(e, D, verticalSpeed);
  }
  // 8.
  return Vector4(attitude.x, collective, attitude.z, attitude.y);
}

// ---- plane

void AiActorController::StartManeuver() {
  maneuver = static_cast<FlightManeuver>(random.Range(0, FLIGHT_MANEUVER_COUNT));
  maneuverAction.Start();
  // Fixed for the whole manoeuvre: its fraction picks the left or right side, and GunsDefense
  // reads its noise curves from it.
  maneuverSeed = Time::time() * 3333.0f + static_cast<float>(GetInstanceID() % 10000);
  maneuverCooldownAction.Start();
}

Vector4 AiActorController::GenerateAirplaneInput() {
  Vehicle* v = SeatedVehicle();
  const Actor* a = actor.get();
  if (!v || !a) return Vector4();
  Squad* s = squad.get();
  // 1.
  if (s && s->ShouldWaitForPassengers(v)) {
    // Kept fresh while the plane waits, so the take-off phase runs its full length once the
    // passengers are aboard.
    takeOffAction.Start();
    return Vector4(0.0f, -1.0f, 0.0f, 0.0f);
  }
  // 2.
  const Transform* vt = v->transform();
  const Vector3 position = vt->position();
  const Vector3 velocity = v->Velocity();
  const Vector3 forward = vt->forward();
  RaycastHit hit;
  float groundHeight = WaterLevel::GetHeight();
  // The ray along the nose comes first, so a slope ahead counts as the ground even when the
  // terrain below is far lower. Only if it is clear is the ground taken under the place the plane
  // reaches in 3 seconds.
  if (Physics::Raycast(position, forward, hit, (velocity * 3.0f).magnitude(), AIRCRAFT_HEIGHT_CHECK_RAY_LAYER_MASK) ||
      Physics::Raycast(position + velocity * 3.0f + Vector3(0.0f, 10.0f, 0.0f), Vector3::down(), hit, 999.0f,
                       AIRCRAFT_HEIGHT_CHECK_RAY_LAYER_MASK))
    groundHeight = hit.point.y;
  const float altitude = position.y - groundHeight;
  const float verticalSpeed = velocity.y;
  // Looks 2 seconds ahead: 100 m up and sinking at 30 per second counts as 40.
  if (altitude + 2.0f * verticalSpeed < ATTACK_RUN_MIN_ALTITUDE && !attackRunAction.TrueDone()) attackRunAction.Stop();
  // 3.
  const Actor* t = HasSpottedTarget() ? target.get() : nullptr;
  const bool fastMover = t && t->seat && t->GetTargetType() == ActorTargetType::AirFastMover;
  // 4.
  Vector3 goal;
  Weapon* w = ActiveWeapon();
  if (t) {
    if (w && w->isBomb) {
      // Leads the target by the fall time of the bomb, so the goal is where the target will be at
      // impact if it holds its velocity.
      goal = t->CenterPosition() + t->Velocity() * w->DropBombTravelTime(t->CenterPosition());
    } else if (w) {
      const Transform* muzzle = w->CurrentMuzzle();
      const Vector3 from = muzzle ? muzzle->position() : position;
      const Vector3 muzzleForward = muzzle ? muzzle->forward() : forward;
      goal = t->CenterPosition() + AimLead() -
             Vector3::ProjectOnPlane(muzzleForward, forward) * Vector3::Distance(from, t->CenterPosition());
    } else {
      goal = t->CenterPosition();
    }
  } else if (hasFlightWaypoint) {
    goal = flightWaypoint;
  } else {
    goal = position + forward;
  }
  // A lead that could not be computed would turn every angle below into NaN and reach the
  // controls; flying straight on replaces it.
  if (std::isnan(goal.x)) goal = position + forward;
  const Vector3 l = vt->InverseTransformDirection(goal - position);
  // 5.
  if (collisionAvoidAction.TrueDone() && t) {
    const Vector3 end = position + velocity * collisionPredictionTime;
    const Vector3 other = t->Position() + t->Velocity() * (0.8f * collisionPredictionTime);
    const Vector3 segment = end - position;
    // The closest point on the plane's own predicted track, as a fraction from 0 to 1. A track of
    // 200 m straight ahead and a target at 150 m ahead and 10 m aside give 0.75 and a miss
    // distance of 10. A plane at rest has no track and uses its own position.
    const float k = segment.sqrMagnitude() > 0.0f ? Mathf::Clamp01(Vector3::Dot(other - position, segment) / segment.sqrMagnitude()) : 0.0f;
    if (Vector3::Distance(position + segment * k, other) < COLLISION_AVOID_DISTANCE) collisionAvoidAction.Start();
  }
  const Vector3 euler = vt->localEulerAngles();
  // 6. Break-off: roll 40 degrees away, pull up and cut the throttle.
  if (!collisionAvoidAction.TrueDone()) {
    // Rudder is used only with the wings within about 26 degrees of level, upright or inverted.
    const float yaw = 1.0f - std::abs(std::cos(euler.z * Mathf::Deg2Rad)) < 0.1f ? Mathf::Sign(-l.x) : 0.0f;
    const float roll = Mathf::Clamp(-20.0f * Mathf::DeltaAngle(euler.z, 40.0f * Mathf::Sign(l.x)), -1.0f, 1.0f);
    // The range holds negative values only, so the nose is pulled up in every case: at half
    // strength with the target above, fully with it below.
    const float pitch = Mathf::Clamp(Mathf::Sign(l.y), -1.0f, -0.5f);
    return Vector4(yaw, 0.0f, roll, pitch);
  }
  // 7.
  const bool attackRunOn = !attackRunAction.TrueDone();
  // A fast aircraft on a roughly similar course and well behind the nose is on the plane's tail.
  // This starts a manoeuvre without waiting for the cooldown, as long as none is running.
  if (fastMover && Vector3::Dot(Normalized(t->Velocity()), Normalized(velocity)) > 0.2f &&
      Vector3::Dot(Normalized(goal - position), forward) < -0.3f && maneuverAction.TrueDone())
    StartManeuver();
  else if (t && !attackRunOn && maneuverCooldownAction.TrueDone())
    StartManeuver();
  Vector4 input;
  if (!takeOffAction.TrueDone()) {
    input = Vector4(0.0f, 1.0f, 0.0f, 0.0f);
  } else if (fastMover && !maneuverAction.TrueDone()) {
    // The manoeuvre law.
    const float side = Mathf::Sign(maneuverSeed - std::floor(maneuverSeed) - 0.5f);
    // The member itself is overwritten, so a manoeuvre that would come too low within 3 seconds
    // stays a climb for the rest of its time.
    if (altitude + 3.0f * verticalSpeed < ATTACK_RUN_MIN_ALTITUDE) maneuver = FlightManeuver::SpiralUp;
    input = Vector4(0.0f, 1.0f, 0.0f, 0.0f);
    auto attitude = [&](float pitchTarget, float rollTarget) {
      // With gains this high the clamp at the end turns almost any error into full stick; a
      // hundredth of a degree in pitch is already enough.
      input.w = -300.0f * Mathf::DeltaAngle(pitchTarget, euler.x);
      input.z = -90.0f * Mathf::DeltaAngle(euler.z, rollTarget);
    };
    switch (maneuver) {
      case FlightManeuver::Break:
        attitude(0.0f, 90.0f * side);
        // Near level flight with less than 60 degrees of bank, the nose is pushed down until the
        // roll has gone far enough.
        if (std::abs(Mathf::DeltaAngle(euler.x, 0.0f)) < 10.0f && std::cos(euler.z * Mathf::Deg2Rad) > 0.5f) input.w = 1.0f;
        break;
      case FlightManeuver::GunsDefense: {
        const float time = Time::time();
        // The offsets of 100 and 200 read separate stretches of the noise, so the three axes
        // reverse at different moments, each at full deflection.
        input.w = Mathf::Sign(Mathf::PerlinNoise(maneuverSeed, time) - 0.5f);
        input.x = Mathf::Sign(Mathf::PerlinNoise(maneuverSeed + 100.0f, time) - 0.5f);
        input.z = Mathf::Sign(Mathf::PerlinNoise(maneuverSeed + 200.0f, time) - 0.5f);
        break;
      }
      case FlightManeuver::SpiralUp: attitude(-40.0f, 60.0f * side); break;
      case FlightManeuver::SpiralDown: attitude(30.0f, 90.0f * side); break;
      case FlightManeuver::Immelmann:
        // The first 60 percent of the time pulls the nose towards straight up; the rest holds full
        // pitch in the direction of side.
        if (maneuverAction.Ratio() < 0.6f) attitude(-90.0f, maneuverSeed);
        else input.w = side;
        break;
    }
  } else {
    // The cruise law.
    const Seat* seat = a->seat.get();
    const bool attacking = seat && seat->HasAnyMountedWeapons() && t && attackRunOn;
    float heading = Heading(goal - position);
    const Vector3 toGoal = Extensions::ToGround(goal - position);
    // A goal more than 60 degrees off the nose and this close cannot be turned onto, so the plane
    // flies away from it until it has room for a new approach.
    const bool turningBack =
        Vector3::Dot(Normalized(Extensions::ToGround(forward)), Normalized(toGoal)) < 0.5f && toGoal.magnitude() < turnBackDistance;
    if (turningBack) {
      heading += 180.0f;
      // The timer restarts whenever the plane is not turning back, so the mounted weapons refill
      // only after it has flown away for the timer's whole length.
      if (extendReloadAction.TrueDone() && seat)
        for (const Ref<Weapon>& sw : seat->weapons)
          if (Weapon* weapon = sw.get(); weapon && !weapon->AmmoFull()) weapon->InstantlyReload();
    } else {
      extendReloadAction.Start();
    }
    // With a target height of 500 the plane cruises at 500, closes on a target at 300 and flies
    // out at 400.
    const float H = targetFlightHeight * (turningBack ? 0.8f : (t ? 0.6f : 1.0f));
    float gain, pitchTarget;
    if (!attacking || (w && w->isBomb)) {
      gain = planeSteeringGain;
      const float ratio = takeOffAction.Ratio();
      const float floor = !takeOffAction.TrueDone() ? Mathf::Lerp(0.0f, -30.0f, ratio * ratio) : -30.0f;
      const float e = H - altitude;
      // Height error in metres becomes pitch in degrees: 10 m too low gives 10 degrees nose up, 20
      // m too high gives 8 down. The descent is the gentler of the two and ends at 15 degrees.
      pitchTarget = Mathf::Clamp(e > 0.0f ? -e : -0.4f * e, floor, 15.0f);
    } else {
      pitchTarget = -Elevation(goal - position);
      gain = 4.0f;
    }
    const float y = Mathf::DeltaAngle(euler.y, heading);
    // The throttle is cut in an attack run, which gives more time on the target. A heading error
    // of +60 degrees asks for a bank of -40, the limit, and the bank eases off as the error
    // shrinks.
    input = Vector4(3.0f * gain * y, attacking ? 0.0f : 1.0f,
                    -3.0f * gain * Mathf::DeltaAngle(euler.z, Mathf::Clamp(-y, -40.0f, 40.0f)),
                    -6.0f * gain * Mathf::DeltaAngle(pitchTarget, euler.x));
  }
  // The throttle in y needs no clamp, since the branches above set it to 0 or 1.
  input.x = Mathf::Clamp(input.x, -1.0f, 1.0f);
  input.z = Mathf::Clamp(input.z, -1.0f, 1.0f);
  input.w = Mathf::Clamp(input.w, -1.0f, 1.0f);
  return input;
}

}  // namespace fp
