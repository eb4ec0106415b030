// Bots at the wheel: seat entry and exit set-up, the block sensor, the vehicle step routine (speed
// zones, capsize and stuck checks with the reverse-and-retry manoeuvre, boarding the target
// vehicle) and the control laws that turn the waypoint path into car, tank and boat input.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad.h"
#include "core/extensions.h"
#include "engine/math/mathf.h"
#include "engine/nav/seeker.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/time.h"
#include "vehicles/animation_driven_vehicle.h"
#include "vehicles/arcade_car.h"
#include "vehicles/boat.h"
#include "vehicles/car.h"
#include "vehicles/helicopter.h"
#include "vehicles/plane.h"
#include "vehicles/seat.h"
#include "vehicles/tank.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"
#include "world/speed_limit_zone.h"

namespace fp {

namespace {

// Vectors no longer than about 1e-6 give the zero vector, so dot products with the result become 0
// instead of resting on a meaningless direction.
Vector3 Normalized(const Vector3& v) { return v.sqrMagnitude() > 1e-12f ? v.normalized() : Vector3(); }

// Sign with 0 for 0 (the laws ask for a zero sign where a value can be exactly zero).
float Sign0(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

// Boats are included, so they too wait for an approaching player and skip doubled waypoints in
// VehicleStep.
bool IsCarLike(const Vehicle* v) {
  return dynamic_cast<const ArcadeCar*>(v) || dynamic_cast<const Car*>(v) || dynamic_cast<const Boat*>(v) ||
         dynamic_cast<const Tank*>(v);
}

}  // namespace

// Gives the vehicle for any seat, not just the driver's, and null as soon as one link is missing.
// Callers that need the wheel must test driving as well.
Vehicle* AiActorController::SeatedVehicle() const {
  const Actor* a = actor.get();
  const Seat* s = a ? a->seat.get() : nullptr;
  return s ? s->vehicle.get() : nullptr;
}

// ---- seat entry and exit

void AiActorController::StartSeated(Seat* seat) {
  Vehicle* v = seat ? seat->vehicle.get() : nullptr;
  // 1.
  flightInput = Vector4();
  carInput = Vector2();
  CancelPath(true);
  // 2.
  seated = true;
  driving = seat && seat->IsDriverSeat();
  touchedDown = false;
  // 3.
  if (Squad* s = squad.get(); driving && s && !s->HasPlayerLeader() && v && !v->isTurret) {
    s->MakeLeader(this);
    // Leadership is read back from the squad instead of being assumed from the call above.
    isSquadLeader = s->Leader() == this;
  }
  // Past this line seat is non-null too, because v was reached through it; the code below uses
  // seat without another test.
  if (!v) return;
  // 4.
  auto* helicopter = dynamic_cast<Helicopter*>(v);
  auto* plane = dynamic_cast<Plane*>(v);
  isAircraftDriver = driving && (helicopter || plane);
  if (v->pathingRadius > 0.0f) {
    // The vehicle's own radius replaces the bot's path radius for the trip. EndSeated switches the
    // modifier off again.
    pathRadiusModifierRadius = v->pathingRadius;
    pathRadiusModifierEnabled = true;
  }
  // 5.
  if (helicopter) {
    targetFlightHeight = helicopter->flightAltitudeMultiplier *
                         random.Range(HELICOPTER_TARGET_FLIGHT_HEIGHT_MIN, HELICOPTER_TARGET_FLIGHT_HEIGHT_MAX);
  } else if (plane) {
    takeOffAction.Start();
    targetFlightHeight =
        plane->flightAltitudeMultiplier * random.Range(PLANE_TARGET_FLIGHT_HEIGHT_MIN, PLANE_TARGET_FLIGHT_HEIGHT_MAX);
    planeSteeringGain = random.Range(1.0f, 2.0f);
    turnBackDistance = random.Range(250.0f, 350.0f);
    collisionPredictionTime = random.Range(2.0f, 3.0f);
    // The break-off lasts exactly as long as the look-ahead that triggers it: a plane that
    // predicts 2.5 seconds ahead also evades for 2.5 seconds.
    collisionAvoidAction.lifetime = collisionPredictionTime;
  }
  // 6.
  Seeker* searcher = seeker.get();
  if (auto* car = dynamic_cast<ArcadeCar*>(v)) {
    // The seeker settings made here outlive the trip unless EndSeated puts them back, so any new
    // setting needs its counterpart there.
    if (searcher) searcher->traversableTags = car->isAmphibious ? ALL_TAGS : CAR_TAGS;
  } else if (auto* boat = dynamic_cast<Boat*>(v)) {
    isBoatDriver = driving;
    if (searcher) {
      if (boat->aiType != Vehicle::AiType::Roam) searcher->exactEndPoint = PathEndMode::Original;
      if (boat->requireDeepWater) searcher->traversableTags = SHALLOW_TAGS;
    }
  }
  // 7.
  if (seat->HasAnyMountedWeapons())
    if (Weapon* w = seat->weapons.front().get())
      if (Transform* muzzle = w->CurrentMuzzle()) FaceAlong(muzzle->forward());
}

void AiActorController::EndSeated(Seat* seat, const Vector3& exitPosition, const Quaternion& exitRotation,
                                  bool forced) {
  (void)exitRotation;
  CancelPath(true);
  // A forced exit leaves the bot where it is, except from an enclosed seat, where it is moved out
  // to the exit position as in a normal exit.
  if (!forced || (seat && seat->enclosed)) transform()->SetPosition(exitPosition);
  seated = driving = isBoatDriver = isAircraftDriver = false;
  pathRadiusModifierEnabled = false;
  forceStopAction.Stop();
  reversing = false;
  // Without this a manoeuvre cut short by the exit would still hold VehicleStep, and with it the
  // boarding check, until its timers had run out.
  stuckManeuverPhase = 0;
  carInput = Vector2();
  flightInput = Vector4();
  if (Seeker* s = seeker.get()) {
    // Back to the values for walking: no penalties on tags 0 to 3, path ends on the nearest node
    // and every tag open.
    for (int t = 0; t <= 3; ++t) s->tagPenalties[static_cast<size_t>(t)] = 0;
    s->exactEndPoint = PathEndMode::ClosestOnNode;
    s->traversableTags = ALL_TAGS;
  }
}

bool AiActorController::IsReadyToPickUpPassengers() {
  const Vehicle* v = SeatedVehicle();
  // An aircraft is ready only once the landing law has set touchedDown; other vehicles are ready
  // as soon as the bot sits in them.
  return touchedDown || (v && !v->IsAircraft());
}

bool AiActorController::Countermeasures() {
  const Vehicle* v = SeatedVehicle();
  // VehicleStep restarts the delay on every step without a lock, so it can only run out once a
  // lock has lasted for the drawn time.
  return driving && v && v->IsBeingLocked() && countermeasureDelayAction.TrueDone();
}

// ---- the block sensor (step routine 1)

void AiActorController::BlockSensorStep() {
  // Cleared on each run before any early return, so a blocker from an earlier step cannot keep the
  // vehicle braking.
  blockerAhead = false;
  Vehicle* v = SeatedVehicle();
  const Actor* a = actor.get();
  if (!hasPath || !seated || !v || !v->HasBlockSensor() || !a) return;
  // One buffer serves all bots. Its contents hold only until the next call, and only the first n
  // entries belong to this test.
  static std::array<Collider*, BLOCK_SENSOR_SLOTS> buffer{};
  const int n = v->BlockTest(buffer, BLOCK_SENSOR_TIME, BLOCK_SENSOR_MASK);
  for (int i = 0; i < n; ++i) {
    Collider* c = buffer[static_cast<size_t>(i)];
    const Hitbox* hitbox = c ? c->GetComponent<Hitbox>() : nullptr;
    if (!hitbox) continue;
    const auto* other = dynamic_cast<const Actor*>(hitbox->parent.get());
    // Only a living teammate makes the vehicle give way. If the first hit zone belongs to an
    // enemy, a dead actor or the bot itself, the loop still ends and nothing is reported.
    if (other && other != a && other->team == a->team && !other->dead) {
      blockerAhead = true;
      blockerPosition = other->Position();
    }
    break;  // only the first hit hit zone counts
  }
}

// ---- the vehicle step routine (step routine 2)

void AiActorController::UpdateSpeedZoneMultiplier() {
  // Starts at 1 and only goes down: inside two zones of 0.8 and 0.5 the result is 0.5, and a zone
  // above 1 has no effect.
  speedZoneMultiplier = 1.0f;
  const ActorManager* m = ActorManager::instance.get();
  if (!m) return;
  const Vector3 p = OwnPosition();
  for (const Ref<SpeedLimitZone>& zone : m->speedLimitZones)
    if (zone && zone->IsInside(p)) speedZoneMultiplier = std::min(speedZoneMultiplier, zone->speedMultiplier);
}

void AiActorController::VehicleStep() {
  Actor* a = actor.get();
  if (!a) return;
  if (!vehicleRoutineStarted) {
    vehicleRoutineStarted = true;
    // The first step starts from the origin and time zero, so a vehicle that stands elsewhere
    // counts as moved and takes its real position as the first checkpoint.
    stuckCheckPosition = Vector3();
    stuckCheckTime = 0.0f;
  }
  // The stuck manoeuvre holds the routine: reverse for one reverseAction, then drive on for one.
  if (stuckManeuverPhase == 1) {
    if (!reverseAction.TrueDone()) return;
    // The reversing flag drops before the second wait, so the car law drives forward again while
    // phase 2 still holds off the stuck check.
    reversing = false;
    reverseAction.Start();
    stuckManeuverPhase = 2;
    return;
  }
  if (stuckManeuverPhase == 2) {
    if (!reverseAction.TrueDone()) return;
    stuckManeuverPhase = 0;
    if (!seated) return;
    CancelPath(true);
    // The old path led into the obstacle, so the trip to the same destination is planned afresh
    // from where the vehicle now stands.
    Goto(lastGotoPoint, true);
    // Gives the new path a full STUCK_TIME before the next manoeuvre can start.
    stuckCheckTime = Time::time();
    return;
  }
  Vehicle* v = SeatedVehicle();
  // 1. (Only a seated bot draws a delay: the timer means nothing on foot, and the bot's random
  // stream stays the same for bots that never board.)
  if (seated && !(driving && v && v->IsBeingLocked()))
    countermeasureDelayAction.StartLifetime(
        random.Range(PARAMETERS.MISSILE_LAUNCH_COUNTERMEASURE_TIME_MIN, PARAMETERS.MISSILE_LAUNCH_COUNTERMEASURE_TIME_MAX));
  if (!driving)
    if (const Vehicle* tv = targetVehicle.get(); tv && tv->gameObject() && !tv->gameObject()->activeInHierarchy())
      targetVehicle.reset();
  // 2.
  if (driving) UpdateSpeedZoneMultiplier();
  // 3.
  Squad* sq = squad.get();
  if (seated && driving && v) {
    // An up axis that points below the horizon means the hull has rolled past 90 degrees.
    if (isSquadLeader && v->IsWatercraft() && v->transform()->up().y < 0.0f) {
      // a. Capsized.
      v->stuck = true;
      if (sq) sq->ContinueOnFoot();
    } else if (hasPath) {
      // b.
      reversing = false;
      const bool carLike = IsCarLike(v);
      if (carLike) {
        const ActorManager* m = ActorManager::instance.get();
        const Actor* player = m ? m->player.get() : nullptr;
        // Waiting makes sense only with a free seat and a player of the same team who does not
        // lead this squad himself; otherwise an earlier wait is called off.
        if (v->IsFull() || !player || a->team != player->team || (sq && sq->HasPlayerLeader())) waitForPlayer = false;
        else waitForPlayer = PlayerIsApproaching();
      }
      const Vector3 position = v->transform()->position();
      // c.
      if (const auto* arcade = dynamic_cast<const ArcadeCar*>(v))
        canTurnTowardsWaypoint = arcade->CanTurnTowards(currentWaypoint - position);
      else if (const auto* car = dynamic_cast<const Car*>(v))
        canTurnTowardsWaypoint = car->CanTurnTowards(currentWaypoint - position);
      // d.
      if (carLike && waypointIndex < static_cast<int>(waypoints.size()) - 1) {
        // Called for its effect on the path, not its result. That is why the index and hasPath are
        // read again below.
        WaypointDirection();
        const size_t i = static_cast<size_t>(waypointIndex);
        // Two successive waypoints at the same ground position, such as (3, 0, 5) and (3, 2, 5),
        // would make a leg without direction. The first one is skipped.
        if (hasPath && i + 1 < waypoints.size() && Extensions::ToGround(waypoints[i + 1] - waypoints[i]).sqrMagnitude() <= 0.0f)
          AdvanceWaypoint();
      }
      // e.
      if (!(sq && sq->pickingUpPassengers)) {
        // The distance counts from the last checkpoint, not from the last step, so a slow crawl
        // still adds up to movement. A forced stop keeps renewing the checkpoint, so standing
        // still on purpose is not taken for being stuck.
        if (!forceStopAction.TrueDone() || Vector3::Distance(position, stuckCheckPosition) > STUCK_MOVE_DISTANCE) {
          stuckCheckPosition = position;
          stuckCheckTime = Time::time();
        } else if (Time::time() - stuckCheckTime > STUCK_TIME) {
          const auto* boat = dynamic_cast<const Boat*>(v);
          // A stranded craft cannot free itself by reversing, so it is given up and the squad
          // walks on. Roam craft and those still afloat get the manoeuvre.
          if (v->IsWatercraft() && !(boat ? boat->inWater : v->IsInWater()) && v->aiType != Vehicle::AiType::Roam) {
            v->stuck = true;
            if (sq) sq->ContinueOnFoot();
          } else {
            PushAntiStuckEvent();
            reversing = true;
            reverseAction.Start();
            stuckManeuverPhase = 1;
            // Leaves the step at once: from now on the phase checks at the top decide when the
            // rest runs again.
            return;
          }
        }
      }
    }
    // f.
    if (isAircraftDriver) UpdateAttackRunTimers();
  }
  // 4.
  Vehicle* tv = targetVehicle.get();
  // The reach grows with the vehicle's pathing radius, so a large vehicle can be boarded from
  // further away from its centre.
  if (a->CanEnterSeat() && tv &&
      Vector3::Distance(OwnCenter(), tv->transform()->position()) < tv->pathingRadius + BOARD_RANGE_EXTRA) {
    CancelPath(true);
    if (tv->IsFull()) {
      CreateRougeSquad();
    } else {
      const bool squadVehicleFollower = sq && !sq->HasPlayerLeader() && sq->Leader() != this && sq->squadVehicle.get() == tv;
      if (Seat* seat = tv->GetEmptySeat(!squadVehicleFollower)) a->EnterSeat(seat, false);
    }
  }
}

// ---- the path look-ahead shared by cars and boats

Vector3 AiActorController::PathLookAheadPoint(float minLookAhead, float speedFactor, float driftFactor) {
  const Vehicle* v = SeatedVehicle();
  const Vector3 position = v ? v->transform()->position() : OwnPosition();
  // The leg from L to W is the line to follow. When both are the same point, the division by its
  // squared length further down would fail, so that case moves on to the next waypoint first.
  const Vector3 W = currentWaypoint, L = lastWaypoint;
  // 1.
  if (W == L) {
    AdvanceWaypoint();
    return L;
  }
  // 2.
  const Vector3 velocity = Extensions::ToGround(v ? v->Velocity() : Vector3());
  // At speed 10 with a factor of 0.8 the look-ahead is 8; at low speed the minimum takes over and
  // keeps the aim point clear of the vehicle.
  const float lookAhead = std::max(minLookAhead, velocity.magnitude() * speedFactor);
  const Vector3 n = Normalized(Extensions::ToGround(W - L));
  const Vector3 leg = W - L;
  // The position projected on the leg, as a fraction of it. With L at the origin, W at (0, 0, 20)
  // and the vehicle at (3, 0, 5), t is 100 / 400 = 0.25; a look-ahead of 5 then puts the aim point
  // at (0, 0, 10).
  const float t = Vector3::Dot(position - L, leg) / leg.sqrMagnitude();
  // 3.
  const Vector3 P = L + leg * t + leg.normalized() * lookAhead;
  const Vector3 r(n.z, 0.0f, -n.x);
  // Sideways speed shifts the aim point the other way: drifting right at 2 with a factor of 0.35
  // moves it 0.7 to the left.
  const Vector3 steer = P - r * (driftFactor * Vector3::Dot(velocity, r));
  // 4.
  const bool last = waypointIndex >= static_cast<int>(waypoints.size()) - 1;
  // Inner waypoints are ticked off when the look-ahead point gets near, which starts the turn
  // early. The last one needs the vehicle itself to arrive. A vehicle past the end of the leg
  // moves on in either case.
  if (t > 1.0f || Vector3::Distance(last ? position : P, W) < WAYPOINT_COMPLETE_DISTANCE) AdvanceWaypoint();
  return steer;
}

Vector3 AiActorController::SpeedLookAheadPoint(float minDistance, float speedFactor) const {
  const Vehicle* v = SeatedVehicle();
  const Vector3 position = v ? v->transform()->position() : OwnPosition();
  const Vector3 W = currentWaypoint;
  if (waypointIndex + 1 >= static_cast<int>(waypoints.size())) return W;
  const Vector3 N = waypoints[static_cast<size_t>(waypointIndex + 1)];
  const float reach = std::max(minDistance, (v ? v->Velocity().magnitude() : 0.0f) * speedFactor);
  // The part of the reach left over beyond the waypoint. At speed 10 with a factor of 3 the reach
  // is 30; a waypoint 12 away leaves 18, laid along the next leg. A waypoint further off than the
  // reach is returned as it is.
  const float overshoot = std::max(0.0f, reach - (W - position).magnitude());
  return W + Normalized(N - W) * overshoot;
}

// ---- car and boat input

Vector2 AiActorController::GenerateCarInput() {
  Vehicle* v = SeatedVehicle();
  const Actor* a = actor.get();
  if (!v || !a) return Vector2();
  // Negative when rolling backwards. The braking returns below answer with the opposite sign, so a
  // speed of 0.4 gives a throttle of -0.4 that fades out as the vehicle stops.
  const float speed = v->LocalVelocity().z;
  // 1.
  if (!hasPath || ForceStopVehicle()) return Vector2(0.0f, -Mathf::Clamp(speed, -1.0f, 1.0f));
  // 2.
  if (waitForPlayer) return Vector2(0.0f, -speed);
  // Both laws give way to a friendly soldier in front alike: brake and steer away, then creep.
  if (blockerAhead) {
    const float s = Mathf::Sign(v->transform()->InverseTransformPoint(blockerPosition).x) * 0.3f;
    return speed > 0.1f ? Vector2(-s, -1.0f) : Vector2(s, 1.0f);
  }
  const Transform* bot = a->transform();
  const Vector3 position = v->transform()->position();
  const auto* arcade = dynamic_cast<const ArcadeCar*>(v);
  // The stricter limit counts, not the product: 0.5 and 0.8 give 0.5.
  const float topSpeedMultiplier = std::min(modifier.vehicleTopSpeedMultiplier, speedZoneMultiplier);
  const bool calm = !alert && stayCalm;
  const float squadCap = squad ? squad->GetSpeedRestriction() : std::numeric_limits<float>::max();
  // 3.
  if ((arcade && arcade->tankTurning) || dynamic_cast<const AnimationDrivenVehicle*>(v) || dynamic_cast<const Tank*>(v)) {
    // Tank-turning law.
    const Vector3 toWaypoint = WaypointDirection();
    // The path may have ended in the call above, so hasPath is asked a second time.
    if (!hasPath || toWaypoint.sqrMagnitude() <= 0.0f) return Vector2();
    const float waypointDistance = toWaypoint.magnitude();
    const Vector3 d = bot->InverseTransformDirection(Extensions::ToGround(PathLookAheadPoint(3.0f, 0.6f, 0.2f) - position));
    // More than 45 degrees off the nose, the vehicle turns on the spot: the direction factor below
    // becomes 0 and no forward speed is asked for.
    const bool sideways = std::abs(d.z) <= std::abs(d.x);
    if (waypointDistance > 2.5f && reversing && !sideways) return Vector2(0.0f, 0.5f * Mathf::Sign(-d.z));
    float f = arcade ? arcade->topSpeed * topSpeedMultiplier : DEFAULT_VEHICLE_TOP_SPEED;
    if (calm) f = std::min(f, UNALERT_DRIVE_SPEED);
    f = std::min(f, squadCap);
    const float direction = sideways ? 0.0f : Sign0(d.z);
    // Throttle is the missing speed, cut to 0 to 1: wanting 10 at 9.4 gives 0.6, and at 12 it
    // gives 0.
    return Vector2(Mathf::Clamp(d.x, -1.0f, 1.0f), Mathf::Clamp01(f * direction - speed));
  }
  // Car law. 1.
  const Vector3 d = Extensions::ToGround(PathLookAheadPoint(5.0f, 0.8f, 0.35f) - position);
  // The near point steers, while this far one shows how sharply the path bends. It is taken second
  // because PathLookAheadPoint may just have moved on to the next waypoint.
  const Vector3 c = Normalized(Extensions::ToGround(SpeedLookAheadPoint(4.0f, 3.0f) - position));
  const Vector3 dn = Normalized(d);
  // 2.
  float e;
  if (reversing) {
    e = 7.0f;
  } else {
    e = DEFAULT_VEHICLE_TOP_SPEED;
    if (arcade) {
      const float corner = Mathf::Clamp01(Vector3::Dot(c, dn));
      // The cube slows the car early for bends: straight on gives 1.1 times top speed, a 60 degree
      // bend 0.7 * 0.125 + 0.4 = 0.49 and a right angle 0.4.
      e = arcade->topSpeed * (0.7f * corner * corner * corner + 0.4f) * topSpeedMultiplier;
    }
    if (calm) e = std::min(e, UNALERT_DRIVE_SPEED);
  }
  e = std::min(e, squadCap);
  // 3.
  const float t = speed > 1.1f * e ? -1.0f : Mathf::Clamp01(e - speed);
  // The sign turns the throttle round when the aim point lies behind. With e at 10, a speed of 9.4
  // gives 0.6, 10.5 coasts and 11.5 brakes fully. Forward throttle stops at 0.8.
  float throttle = Mathf::Clamp(t * Mathf::Sign(Vector3::Dot(d, bot->forward())), -1.0f, 0.8f);
  // 4.
  float steer = Mathf::Clamp(Vector3::Dot(d * 5.0f, bot->right()) / (std::abs(speed) + 1.0f), -1.0f, 1.0f);
  // Rolling backwards, the same wheel angle swings the nose the other way, so the steering is
  // mirrored.
  if (speed < 0.0f) steer = -steer;
  // 5. Backwards only when the bot can turn towards the waypoint (or while reversing).
  if (canTurnTowardsWaypoint == reversing) throttle = std::abs(throttle);
  // 6.
  if (reversing) throttle = -0.7f;
  // 7.
  const float J = std::abs(Vector3::Dot(Normalized(Extensions::ToGround(v->transform()->forward())), dn));
  // J is 1 when the car points along the line to the aim point, forwards or backwards, and 0 when
  // it stands across it. Aligned it steers at half strength with full throttle; across it steers
  // fully with half throttle.
  return Vector2(steer * Mathf::Lerp(1.0f, 0.5f, J), throttle * Mathf::Lerp(0.5f, 1.0f, J));
}

Vector2 AiActorController::GenerateBoatInput() {
  Vehicle* v = SeatedVehicle();
  const Actor* a = actor.get();
  if (!v || !a) return Vector2();
  const float speed = v->LocalVelocity().z;
  // 1.
  if (!hasPath || ForceStopVehicle()) return Vector2(0.0f, -Mathf::Clamp(speed, -1.0f, 1.0f));
  // 2.
  const Vector3 steer = PathLookAheadPoint(2.0f * v->avoidanceSize.y + 5.0f, 1.0f, 1.0f);
  // The look-ahead is computed before the reversing test, so waypoints can still be ticked off
  // while the boat backs away.
  const Vector3 dir = Normalized(Extensions::ToGround(steer - v->transform()->position()));
  // 3.
  if (reversing) return Vector2(0.0f, -1.0f);
  // 4.
  const Transform* bot = a->transform();
  // The cosine of the angle to the aim point sets the throttle: 60 degrees off the bow gives 0.5,
  // abeam gives 0 and astern gives reverse. The multipliers only cap it.
  const float along = Vector3::Dot(dir, bot->forward());
  const float throttle =
      Mathf::Sign(along) * std::min({std::abs(along), speedZoneMultiplier, modifier.vehicleTopSpeedMultiplier});
  return Vector2::ClampMagnitude(Vector2(Vector3::Dot(dir, bot->right()), throttle), 1.0f);
}

}  // namespace fp
