// How a squad carries out its order: the per-update progress (boarding, carrying out, done,
// idle retries), the movement of each order type as a queue of move segments, defending and
// blocking a point, roaming legs, the squad vehicle's upkeep (stranded members, transports,
// burning) and the player's commands to the own squad.
#include <algorithm>
#include <cmath>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "modes/capture_point.h"
#include "modes/landing_zone.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/turret_spawner.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

using OrderType = Order::OrderType;

// Height is dropped, so a leader flying above a target or standing on a slope over it can still
// count as having reached it.
float GroundDistance(const Vector3& a, const Vector3& b) {
  Vector3 d = a - b;
  d.y = 0.0f;
  return d.magnitude();
}

// The result lies on the circle of the given length, not inside it; only the direction is random.
Vector3 RandomHorizontal(float length) {
  const float angle = Random::Range(0.0f, 360.0f) * Mathf::Deg2Rad;
  return Vector3(std::cos(angle), 0.0f, std::sin(angle)) * length;
}

// Null when a link of the chain is missing, so callers read null simply as "not seated in a
// vehicle".
Vehicle* SeatedVehicle(const ActorController* c) {
  const Actor* a = c ? c->actor.get() : nullptr;
  const Seat* s = a ? a->seat.get() : nullptr;
  return s ? s->vehicle.get() : nullptr;
}

// A repair order's turrets: those of the point's spawners below the repair threshold.
std::vector<Vehicle*> TurretsToRepair(const SpawnPoint* point) {
  std::vector<Vehicle*> turrets;
  if (!point) return turrets;
  for (const Ref<TurretSpawner>& spawner : point->turretSpawners)
    if (const TurretSpawner* ts = spawner.get())
      for (const Ref<Vehicle>& t : ts->spawnedTurret)
        if (Vehicle* v = t.get(); v && !v->dead && v->GetHealthRatio() < Squad::REPAIR_BELOW_HEALTH_RATIO)
          turrets.push_back(v);
  return turrets;
}

// One of the point's landing zones at random, or none.
const LandingZone* RandomLandingZone(const SpawnPoint* point) {
  if (!point || point->landingZones.empty()) return nullptr;
  // The size is passed as the upper bound, so this relies on an integer range that excludes it:
  // three zones must give 0, 1 or 2.
  return point->landingZones[static_cast<size_t>(Random::Range(0, static_cast<int>(point->landingZones.size())))].get();
}

// The landing zone of any spawn point closest to the position, or none.
const LandingZone* ClosestLandingZone(const Vector3& position) {
  const LandingZone* best = nullptr;
  float bestDistance = 0.0f;
  const ActorManager* m = ActorManager::instance.get();
  if (!m) return nullptr;
  for (const Ref<SpawnPoint>& sp : m->spawnPoints)
    if (sp)
      for (const Ref<LandingZone>& z : sp->landingZones)
        if (const LandingZone* zone = z.get()) {
          const float d = Vector3::Distance(zone->transform()->position(), position);
          // The first zone found is taken whatever its distance, so the starting value of
          // `bestDistance` is never compared.
          if (!best || d < bestDistance) {
            best = zone;
            bestDistance = d;
          }
        }
  return best;
}

}  // namespace

AiActorController* Squad::FirstAiMember() const {
  for (const Ref<AiActorController>& m : aiMembers)
    if (m) return m.get();
  return nullptr;
}

// ---- progress

void Squad::UpdateOrderProgress() {
  // Steps run in a fixed order: board, carry out, replace a finished order, watch for idling, then
  // the work that belongs to patrol, defend and roam orders. Later steps rely on the vehicle and
  // order that the earlier ones leave behind.
  Vehicle* v = squadVehicle.get();
  // 1. Who sits in the vehicle (and which vehicle it is) changes only when the squad is sent to
  // board it: the seats are walked again only then.
  bool everyoneAboard = !v || AllSeatedIn(v);
  // After a transport has dropped its passengers they are meant to be outside, so they are not
  // sent back in here.
  if (!everyoneAboard && !outsideTransportVehicle && !IsEnteringSquadVehicle()) {
    EnterVehicle(v);
    // Boarding can split the squad, so the vehicle and who is aboard are read again.
    v = squadVehicle.get();
    everyoneAboard = !v || AllSeatedIn(v);
  }
  // 2.
  if (!orderCarriedOut && everyoneAboard) CarryOutOrder();
  // 3.
  if (allowRequestNewOrders && OrderIsDone()) {
    RequestNewOrder();
    // The request can leave the squad without an order, and the steps below read it.
    if (!order) return;
  }
  // 4.
  ActorController* l = leader.get();
  const bool boarding = v && !everyoneAboard && !outsideTransportVehicle;
  // The timer is restarted as long as the squad is boarding, moving, finished or not yet under
  // way, so OnIdle runs only after an unbroken stretch of standing still.
  if (!orderCarriedOut || boarding || OrderIsDone() || (l && LeaderHasPath())) idleTimer.Start();
  else if (idleTimer.TrueDone()) OnIdle();
  // OnIdle may have asked for another order and received none.
  if (!order) return;
  // 5.
  if (order->type == OrderType::PatrolWaypoints && !order->waypoints.empty() && l && !LeaderHasPath()) {
    const int n = static_cast<int>(order->waypoints.size());
    // Wraps the index into the list even when it is negative or left over from a longer one: with
    // four waypoints, -1 becomes 3 and 5 becomes 1.
    patrolWaypointIndex = ((patrolWaypointIndex % n) + n) % n;
    // The patrol advances only from a waypoint that was reached. A leader who lost the path
    // farther away keeps the same goal, and the idle retry sends the squad off again.
    if (GroundDistance(LeaderPosition(), order->waypoints[static_cast<size_t>(patrolWaypointIndex)]) < TARGET_REACHED_DISTANCE) {
      patrolWaypointIndex = (patrolWaypointIndex + 1) % n;
      MoveTo(order->waypoints[static_cast<size_t>(patrolWaypointIndex)]);
    }
  }
  if (order->type == OrderType::Defend) UpdateDefend();
  // 6.
  if (order && order->type == OrderType::Roam && orderCarriedOut) {
    Vehicle* roamer = squadVehicle.get();
    if (!roamer) {
      // Roaming needs a vehicle; a squad that lost its own asks for something else to do.
      RequestNewOrder();
    } else if (roamLegMinTimer.TrueDone()) {
      // A `roamCompleteDistance` of zero turns this early end off, and the leg then lasts until
      // its path or its timer runs out.
      const bool nearEnd = l && roamer->roamCompleteDistance > 0.0f &&
                           Vector3::Distance(LeaderPosition(), l->PathEndPoint()) < roamer->roamCompleteDistance;
      // The minimum timer checked above gates all of these reasons, so a path that fails at once
      // cannot start a new leg on each update.
      if (!l || !LeaderHasPath() || roamLegTimer.TrueDone() || nearEnd) StartRoamLeg();
    }
  }
}

// Cases are tried in order of priority and each one returns: a finished interception, a position
// being held, a stalled vehicle, a remaining retry, removal of scripted bots, and last a new
// order.
void Squad::OnIdle() {
  if (order && order->type == OrderType::Defend && isInterceptingCapturer) {
    BlockSpawnCapture(order->target.get());
    // Cleared here as well because BlockSpawnCapture returns before touching the flag when the
    // order has no target.
    isInterceptingCapturer = false;
    return;
  }
  if (IsHoldingPosition()) {
    idleTimer.Start();
    return;
  }
  // Hovering or parked by a point that nobody aboard can take would hold the order forever: the
  // squad gets out (out of an aircraft only where bailing out is safe) and walks into the zone.
  if (allowAutoLeaveVehicle && IsStalledInVehicleAtTarget()) {
    const Vehicle* v = squadVehicle.get();
    if (!v->IsAircraft() || PathfindingManager::ShouldEjectFromAircraftAtPosition(v->transform()->position())) {
      ExitVehicle();
      IssueOrderMovement();
      idleTimer.Start();
      return;
    }
  }
  if (orderRetriesLeft > 0) {
    --orderRetriesLeft;
    // The order stays the same and only its movement is issued again, so a random goal or route
    // can come out differently this time.
    IssueOrderMovement();
    idleTimer.Start();
    return;
  }
  const AiActorController* first = FirstAiMember();
  if (!HasPlayerLeader() && first && first->modifier.dieOnMovementFail) {
    // Scripted bots that cannot get where they are sent are removed rather than left standing.
    const std::vector<Ref<ActorController>> current = members;
    // Walks a copy, since the damage may take members out of the list on the way.
    for (const Ref<ActorController>& m : current)
      if (m && m->actor && dynamic_cast<AiActorController*>(m.get())) {
        Actor* a = m->actor.get();
        a->Damage(nullptr, MOVEMENT_FAIL_HEALTH_DAMAGE, MOVEMENT_FAIL_BALANCE_DAMAGE, false, true, a->Position(),
                  Vector3::up(), Vector3());
      }
    idleTimer.Start();
    return;
  }
  if (allowRequestNewOrders) {
    RequestNewOrder();
  } else {
    // A squad that may not ask for orders gets one retry back: at zero, this idle raises it to
    // one, the next one spends it on moving again, and so on in turn.
    ++orderRetriesLeft;
  }
  idleTimer.Start();
}

// Tells OnIdle that standing still is what the order wants, so no retry is spent on it.
bool Squad::IsHoldingPosition() const {
  if (!order) return false;
  const AiActorController* first = FirstAiMember();
  switch (order->type) {
    case OrderType::Attack:
    case OrderType::Move:
      if (first && first->IsInTemporaryCover()) return true;
      // An override position takes the place of the target point, so only the distance to it
      // counts.
      if (order->hasOverrideTargetPosition)
        return GroundDistance(LeaderPosition(), order->overrideTargetPosition) < TARGET_REACHED_DISTANCE;
      // A squad stalled in its vehicle is not holding; otherwise OnIdle would stop before the step
      // that makes it get out.
      if (const SpawnPoint* t = order->target.get())
        return orderCarriedOut && t->IsInsideTransportDropRange(LeaderPosition()) && !IsStalledInVehicleAtTarget();
      return false;
    // A defending squad may stand still for as long as it likes; UpdateDefend is what moves it
    // when the point is threatened.
    case OrderType::Defend: return true;
    case OrderType::Repair: return first && first->IsRepairing();
    default: return false;
  }
}

// True when an attack has brought the squad's vehicle close to a point it could capture, yet all
// living members are still seated and none of them is able to take the point from where they sit.
bool Squad::IsStalledInVehicleAtTarget() const {
  if (!order || order->type != OrderType::Attack || !orderCarriedOut || order->hasTargetSquad ||
      order->hasOverrideTargetPosition)
    return false;
  const auto* point = dynamic_cast<const CapturePoint*>(order->target.get());
  // Points that cannot be captured or already belong to the team give no reason to get out.
  if (!squadVehicle || !point || !point->canCapture || point->owner == team) return false;
  if (GroundDistance(LeaderPosition(), point->transform()->position()) >=
      ATTACK_DISMOUNT_RANGE_FACTOR * point->GetCaptureRange())
    return false;
  bool anyAlive = false;
  for (const Ref<ActorController>& m : members) {
    const Actor* a = m ? m->actor.get() : nullptr;
    if (!a || a->dead) continue;
    // A single living member on foot is enough to rule out a stall, since that one can walk into
    // the zone.
    if (!a->IsSeated()) return false;
    if (a->CanCapturePoint() && point->IsInsideCaptureRange(a->Position())) return false;
    anyAlive = true;
  }
  // With nobody alive the loop finds no objection, so this flag keeps an empty or dead squad from
  // counting as stalled.
  return anyAlive;
}

// ---- carrying out

void Squad::CarryOutOrder() {
  if (!order) return;
  // Set before the work starts, so UpdateOrderProgress does not carry the same order out again on
  // its next pass.
  orderCarriedOut = true;
  Vehicle* v = squadVehicle.get();
  SpawnPoint* source = order->source.get();
  SpawnPoint* target = order->target.get();
  switch (order->type) {
    case OrderType::PatrolBase: SetNotAlert(true, true); break;
    case OrderType::Roam:
      roamingList.clear();
      // The list stays empty here. Without a vehicle the movement step then asks for a new order,
      // and without a source StartRoamLeg falls back to a random direction.
      if (!v || !source) break;
      if (ActorManager* m = ActorManager::instance.get())
        for (const Ref<SpawnPoint>& sp : m->spawnPoints) {
          SpawnPoint* p = sp.get();
          if (!p || !p->vehicleFilter.VehiclePassesFilter(v)) continue;
          // Boats need a water connection from the source and ground vehicles a land connection,
          // while aircraft can reach any point that accepts the vehicle.
          const bool reach = v->IsWatercraft()  ? SpawnPointNeighborManager::HasWaterConnection(source, p)
                             : v->IsAircraft() ? true
                                               : SpawnPointNeighborManager::HasLandConnection(source, p);
          if (reach) roamingList.emplace_back(p);
        }
      break;
    case OrderType::Attack:
      if (v && v->aiType == Vehicle::AiType::Roam) {
        auto roam = std::make_shared<Order>(OrderType::Roam, source, target, false);
        AssignOrder(roam);
        // Returning here keeps the attack's movement from being issued over the order just
        // assigned.
        return;
      }
      if (target && !order->hasTargetSquad && !order->hasOverrideTargetPosition && !CanReachSpawnPoint(target)) {
        // From its own source a vehicle that cannot get there is left behind, to try on foot next
        // time; elsewhere the squad falls back to holding its source.
        if (v && source && source->IsInsideProtectRange(LeaderPosition())) {
          ExitVehicle();
        } else if (source) {
          auto defend = std::make_shared<Order>(OrderType::Defend, source, source, true);
          AssignOrder(defend);
        }
        return;
      }
      // Recorded when the attack sets out, not on arrival.
      if (target) lastReachedSpawnPoint = target;
      break;
    default: break;
  }
  IssueOrderMovement();
}

// Turns the current order into movement, both when it is first carried out and on idle retries.
// Where an order can name several goals, an override position comes before a target squad, and
// that before the target point.
void Squad::IssueOrderMovement() {
  idleTimer.Start();
  if (!order) return;
  SpawnPoint* target = order->target.get();
  Squad* targetSquad = order->targetSquad.get();
  AiActorController* ldr = dynamic_cast<AiActorController*>(leader.get());
  switch (order->type) {
    case OrderType::Attack:
      if (ldr && order->source) ldr->EnableAlternativePathPenalty();
      if (order->hasOverrideTargetPosition) MoveTo(order->overrideTargetPosition);
      else if (targetSquad) MoveTo(targetSquad->LeaderPosition());
      else if (target) RouteToSpawnPoint(target);
      break;
    case OrderType::Defend:
      if (order->hasOverrideTargetPosition) MoveToAndDigInToProtect(order->overrideTargetPosition);
      else if (targetSquad) MoveTo(targetSquad->draggedPosition);
      else if (target && target->IsSafe()) DefendSpawn(target);
      else if (target && !InterceptCapturers(target)) BlockSpawnCapture(target);
      break;
    case OrderType::Roam:
      if (squadVehicle) StartRoamLeg();
      else RequestNewOrder();
      break;
    case OrderType::Repair:
      for (Vehicle* turret : TurretsToRepair(order->source.get()))
        for (const Ref<AiActorController>& m : aiMembers)
          if (m) m->Repair(turret);
      break;
    case OrderType::Move:
      if (order->hasOverrideTargetPosition) MoveTo(order->overrideTargetPosition);
      else if (targetSquad) MoveTo(targetSquad->draggedPosition);
      else if (target) RouteToSpawnPoint(target);
      break;
    case OrderType::PatrolWaypoints: {
      if (order->waypoints.empty()) break;
      const Vector3 at = LeaderPosition();
      size_t best = 0;
      for (size_t i = 1; i < order->waypoints.size(); ++i)
        if (GroundDistance(at, order->waypoints[i]) < GroundDistance(at, order->waypoints[best])) best = i;
      // A squad already standing at its nearest waypoint heads for the one after it: at index 3 of
      // four, `best` becomes 0.
      if (GroundDistance(at, order->waypoints[best]) < TARGET_REACHED_DISTANCE) best = (best + 1) % order->waypoints.size();
      patrolWaypointIndex = static_cast<int>(best);
      MoveTo(order->waypoints[best]);
      break;
    }
    case OrderType::PatrolBase: break;
  }
}

// ---- defending

void Squad::UpdateDefend() {
  SpawnPoint* point = order ? order->target.get() : nullptr;
  // Keeps the hold alive while there is danger: with 4 left it is raised to 10, with 25 left it is
  // untouched. A hold that has already run out is not revived.
  if (!defendHoldTimer.TrueDone() && defendHoldTimer.Remaining() < 10.0f &&
      ((point && !point->IsSafe()) || AnyMemberHasSpottedTarget()))
    defendHoldTimer.StartLifetime(10.0f);
  // A defence of a position or of another squad has no zone to block, so the point's safety does
  // not steer it.
  if (!point || order->hasOverrideTargetPosition || order->targetSquad) return;
  if (point->IsSafe()) {
    // Calming down takes two passes: the first turns an interception into a block, the next finds
    // the block and sends the members to their defences.
    if (isInterceptingCapturer) BlockSpawnCapture(point);
    else if (isBlockingCapture) DefendSpawn(point);
  } else if (!isInterceptingCapturer && (!isBlockingCapture || reblockTimer.TrueDone())) {
    // Reached at once when the point first becomes unsafe, and afterwards only when the reblock
    // timer has run out. A running interception is left alone until it ends.
    if (!InterceptCapturers(point)) BlockSpawnCapture(point);
  }
}

bool Squad::InterceptCapturers(SpawnPoint* point) {
  auto* cp = dynamic_cast<CapturePoint*>(point);
  if (!cp) return false;
  // The first living enemy in list order that qualifies is chosen, not the nearest.
  for (const Ref<Actor>& t : cp->highPriorityTargets) {
    const Actor* a = t.get();
    if (!a || a->team == team || a->dead || !a->IsHighPriorityTarget()) continue;
    isInterceptingCapturer = true;
    isBlockingCapture = true;
    // The goal is where the enemy stands now; the move does not follow it. When the squad comes to
    // rest, OnIdle turns the interception into a block.
    MoveTo(a->Position());
    return true;
  }
  return false;
}

void Squad::DefendSpawn(SpawnPoint* point) {
  if (!point) return;
  // A squad with a vehicle drives to the point as a whole instead of being spread over turrets and
  // cover.
  if (squadVehicle) {
    RouteToSpawnPoint(point);
    return;
  }
  // A copy is walked because the calls below may change the member list.
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current) {
    AiActorController* ai = m.get();
    if (!ai || !ai->actor) continue;
    ai->LeaveCover();
    // A member already manning one of the point's turrets stays there, so a repeated call does not
    // shuffle the gunners.
    if (const Vehicle* seatedIn = SeatedVehicle(ai); seatedIn && point->IsValidDefenseTurret(seatedIn)) continue;
    if (Vehicle* turret = point->GetAvailableTurret()) {
      ai->GotoAndEnterVehicle(turret);
      continue;
    }
    if (ai->targetVehicle) ai->LeaveVehicle();
    // Places run out in order: first turrets, then the point's own cover, and whoever is left
    // looks for cover away from its centre.
    if (CoverPoint* c = point->GetAvailableCoverPoint()) ai->EnterCover(c);
    else ai->FindCoverAwayFrom(point->transform()->position());
  }
  isBlockingCapture = false;
  isInterceptingCapturer = false;
  if (ActorController* l = leader.get(); l && l->actor) l->actor->EmoteHalt();
}

void Squad::BlockSpawnCapture(SpawnPoint* point) {
  if (!point) return;
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current)
    if (AiActorController* ai = m.get()) {
      // Gunners give up their turrets to stand in the zone, while members in other vehicles stay
      // seated and drive there.
      if (const Vehicle* seatedIn = SeatedVehicle(ai); seatedIn && seatedIn->isTurret) ai->LeaveVehicle();
      ai->LeaveCover();
      ai->Goto(point->RandomPositionInCaptureZone());
    }
  isBlockingCapture = true;
  isInterceptingCapturer = false;
  // Sets the pace at which UpdateDefend hands out fresh random positions while the point stays
  // unsafe.
  reblockTimer.Start();
  if (ActorController* l = leader.get(); l && l->actor) l->actor->EmoteRegroup();
}

void Squad::MoveToAndDigInToProtect(const Vector3& point) {
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current)
    if (AiActorController* ai = m.get()) {
      ai->LeaveCover();
      ai->FindCoverAtPoint(point);
    }
  for (const Ref<ActorController>& m : members)
    if (m && m->actor) {
      if (m.get() == leader.get()) m->actor->EmoteHalt();
      else m->actor->EmoteHail();
    }
}

void Squad::DigIn() {
  for (const Ref<AiActorController>& m : aiMembers)
    if (AiActorController* ai = m.get()) {
      // The old cover is given up before a new one is sought.
      ai->LeaveCover();
      ai->FindCover();
    }
  if (ActorController* l = leader.get(); l && l->actor) l->actor->EmoteHalt();
}

void Squad::DigInTowards(const Vector3& point) {
  for (const Ref<AiActorController>& m : aiMembers)
    if (AiActorController* ai = m.get()) {
      ai->LeaveCover();
      ai->FindCoverTowards(point);
    }
  if (ActorController* l = leader.get(); l && l->actor) l->actor->EmoteHalt();
}

// ---- roaming

void Squad::StartRoamLeg() {
  // The two timers bound a leg: the short one holds back any change of course, the long one forces
  // a new leg even if the path is not finished. Aircraft get shorter legs than other vehicles.
  const Vehicle* v = squadVehicle.get();
  roamLegTimer.StartLifetime(v && v->IsAircraft() ? Random::Range(10.0f, 20.0f) : Random::Range(30.0f, 60.0f));
  roamLegMinTimer.Start();
  if (order && order->hasOverrideTargetPosition) {
    MoveTo(order->overrideTargetPosition);
    return;
  }
  if (!roamingList.empty()) {
    SpawnPoint* p = roamingList[static_cast<size_t>(Random::Range(0, static_cast<int>(roamingList.size())))].get();
    // An own point is drawn again once, which makes it less likely but not impossible: with one
    // own point out of three, the chance falls from 1/3 to 1/9.
    if (p && p->owner == team)
      p = roamingList[static_cast<size_t>(Random::Range(0, static_cast<int>(roamingList.size())))].get();
    // An expired reference yields no move; the roam step in UpdateOrderProgress tries another leg
    // later.
    if (p) MoveTo(p->RandomPositionInCaptureZone());
    return;
  }
  MoveTo(LeaderPosition() + RandomHorizontal(ROAM_FALLBACK_DISTANCE));
}

// ---- move segments

void Squad::MoveTo(const Vector3& point) {
  // A direct move drops what is left of a planned route, or its segments would follow once this
  // move is done.
  movePathSegmentQueue.clear();
  IssueMovePathSegment(MovePathSegment(point));
}

// The first segment starts at once and the others wait in the queue; segments beyond the capacity
// are dropped. An empty list clears the queue but leaves the current segment running.
void Squad::IssueMovePathSegmentQueue(const std::vector<MovePathSegment>& segments) {
  movePathSegmentQueue.clear();
  if (segments.empty()) return;
  for (size_t i = 1; i < segments.size() && movePathSegmentQueue.size() < MOVE_PATH_SEGMENT_QUEUE_CAPACITY; ++i)
    movePathSegmentQueue.push_back(segments[i]);
  IssueMovePathSegment(segments.front());
}

Squad::MovePathSegment Squad::DequeueMovePathSegment() {
  // The queue must not be empty; OnLeaderPathDone checks that before it calls.
  MovePathSegment s = movePathSegmentQueue.front();
  movePathSegmentQueue.pop_front();
  return s;
}

void Squad::IssueMovePathSegment(const MovePathSegment& segment) {
  // Stored before anything can return early, so ReissueLastMoveSegment can send it again, for
  // example after the squad leaves its vehicle.
  currentMovePathSegment = segment;
  hasCurrentMovePathSegment = true;
  idleTimer.Start();
  const Vehicle* own = squadVehicle.get();
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current)
    if (AiActorController* ai = m.get()) {
      ai->LeaveCover();
      // Members in the squad's own vehicle stay aboard for the move, and those sitting in any
      // other one get out.
      if (const Vehicle* seatedIn = SeatedVehicle(ai); seatedIn && seatedIn != own) ai->LeaveVehicle();
    }
  ActorController* l = leader.get();
  if (!l || !l->actor) return;
  l->LookAt(segment.destination);
  l->actor->EmoteMove();
  // Only an AI leader is given the path here. The other members receive no goal from this call,
  // and a leader of another kind just looks and signals.
  if (auto* ai = dynamic_cast<AiActorController*>(l)) ai->Goto(segment);
}

void Squad::ReissueLastMoveSegment() {
  if (hasCurrentMovePathSegment) IssueMovePathSegment(currentMovePathSegment);
}

void Squad::OnLeaderPathDone() {
  if (!hasCurrentMovePathSegment) return;
  // The squad gets out before the next segment is issued, so that segment starts on foot.
  if (currentMovePathSegment.exitVehicleOnComplete) ExitVehicle();
  // Must come before the next segment is issued, which sets the flag again; cleared afterwards, it
  // would make the new segment look finished.
  hasCurrentMovePathSegment = false;
  if (HasQueuedMovePathSegments()) IssueMovePathSegment(DequeueMovePathSegment());
}

void Squad::RouteToSpawnPoint(SpawnPoint* target) {
  if (!target) return;
  const Vehicle* v = squadVehicle.get();
  const Vector3 at = LeaderPosition();
  // Drawn once, so the fallbacks and the last segment of a route all lead to the same spot.
  const Vector3 intoZone = target->RandomPositionInCaptureZone();
  // Any failure to plan a route falls back to a plain move into the target's zone.
  try {
    if (v && v->IsAmphibious()) {
      const bool onLand = !v->IsInWater();
      // Close to the target on dry land, a detour over water would gain nothing.
      if (onLand && target->IsInsideProtectRange(at)) {
        MoveTo(intoZone);
        return;
      }
      SpawnPoint* current = ActorManager::ClosestSpawnPoint(at);
      const bool noZones = (!current || current->landingZones.empty()) && target->landingZones.empty();
      const bool landLink = current && SpawnPointNeighborManager::HasLandConnection(current, target);
      const bool waterLink = current && SpawnPointNeighborManager::HasWaterConnection(current, target);
      // With no landing zones at either end, or no water link, only the land route is considered.
      // If there is no land link either, the code goes on to look for the closest landing zones
      // anywhere.
      if (onLand && (noZones || !waterLink)) {
        if (landLink) {
          MoveTo(intoZone);
          return;
        }
      } else if (onLand && current && current->closestCarNavmeshArea == target->closestCarNavmeshArea && landLink &&
                 Random::value() < LAND_ROUTE_PROBABILITY) {
        // Both links exist and both points share a car area, so either way would do; a random draw
        // decides between them.
        MoveTo(intoZone);
        return;
      }
      std::vector<MovePathSegment> route;
      if (onLand) {
        const LandingZone* from = RandomLandingZone(current);
        if (!from) from = ClosestLandingZone(at);
        if (!from) {
          MoveTo(intoZone);
          return;
        }
        // On land the route has three parts: drive to a landing zone, cross the water, then go
        // into the capture zone. A vehicle already afloat skips the first part.
        route.emplace_back(from->GetLandingPoint());
      }
      const LandingZone* to = RandomLandingZone(target);
      if (!to) to = ClosestLandingZone(target->transform()->position());
      if (!to) {
        MoveTo(intoZone);
        return;
      }
      MovePathSegment water(to->GetLandingPoint());
      // Only the crossing is tied to the boat graph; the parts on land keep their usual choice.
      water.ForceGraphType(PathfindingBox::Type::Boat);
      route.push_back(water);
      route.emplace_back(intoZone);
      IssueMovePathSegmentQueue(route);
      return;
    }
    if (v && v->IsWatercraft() && !target->landingZones.empty()) {
      if (const LandingZone* zone = RandomLandingZone(target)) {
        MovePathSegment approach(zone->GetLandingPoint());
        // The extra node lies beyond the landing point along the zone's forward direction, so the
        // boat runs on past it before the squad gets out.
        approach.AppendNode(approach.destination + zone->transform()->forward() * LANDING_ZONE_APPROACH_DISTANCE);
        approach.exitVehicleOnComplete = true;
        IssueMovePathSegmentQueue({approach, MovePathSegment(intoZone)});
        return;
      }
    }
  } catch (const std::exception& e) {
    Log::Warning(std::string("Squad route planning failed: ") + e.what());
  }
  MoveTo(intoZone);
}

// ---- vehicles

void Squad::EnterVehicle(Vehicle* vehicle) {
  // Sends the AI members to the vehicle after splitting off those for whom it has no seat.
  if (!vehicle) return;
  const int seats = static_cast<int>(vehicle->seats.size());
  // Signed, because a vehicle with spare seats gives a negative surplus. Seven AI members and five
  // seats give 2, and the last two in the list are split off.
  const int surplus = static_cast<int>(aiMembers.size()) - seats;
  if (surplus > 0) {
    std::vector<ActorController*> split;
    for (size_t i = aiMembers.size() - static_cast<size_t>(surplus); i < aiMembers.size(); ++i)
      if (aiMembers[i]) split.push_back(aiMembers[i].get());
    SplitSquad(split);
  }
  // Taken after the split, so it holds the members that remain.
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current)
    if (AiActorController* ai = m.get()) ai->GotoAndEnterVehicle(vehicle);
  if (ActorController* l = leader.get(); l && l->actor) {
    l->LookAt(vehicle->transform()->position());
    l->actor->EmoteMove();
  }
}

void Squad::ContinueOnFoot() {
  // Getting out comes first, so the repeated segment is issued to a squad without its vehicle.
  ExitVehicle();
  ReissueLastMoveSegment();
}

bool Squad::IsEnteringSquadVehicle() const {
  const Vehicle* v = squadVehicle.get();
  // `all_of` is true for an empty list, so without this check a squad with no AI members would
  // seem to be boarding forever.
  if (!v || aiMembers.empty()) return false;
  return std::all_of(aiMembers.begin(), aiMembers.end(),
                     [v](const Ref<AiActorController>& m) { return m && m->targetVehicle.get() == v; });
}

bool Squad::IsInTransportVehicle() const {
  const Vehicle* v = squadVehicle.get();
  return v && v->aiType == Vehicle::AiType::Transport;
}

bool Squad::ShouldWaitForPassengers(const Vehicle* vehicle) const {
  if (!vehicle) return false;
  // A member counts as a missing passenger while heading for this vehicle without yet sitting in
  // it.
  return std::any_of(aiMembers.begin(), aiMembers.end(), [vehicle](const Ref<AiActorController>& m) {
    return m && m->targetVehicle.get() == vehicle && !SeatsBody(vehicle, m->actor);
  });
}

// Forms a convoy in member order: with members seated in cars A, B and C, C is given B's position,
// B is given A's, and A is given the leader's.
Vector3 Squad::GetVehicleFollowerPosition(const Vehicle* vehicle) const {
  if (!vehicle || vehicle->IsAircraft()) return LeaderPosition();
  const Vehicle* previous = nullptr;
  for (const Ref<ActorController>& m : members) {
    const Vehicle* in = SeatedVehicle(m.get());
    // Passengers who follow each other in the list and share a car count as one link; aircraft are
    // left out of the chain.
    if (!in || in->IsAircraft() || in == previous) continue;
    if (in == vehicle) return previous ? previous->transform()->position() : LeaderPosition();
    previous = in;
  }
  return LeaderPosition();
}

bool Squad::IsInVehicleFollowerRange(const Vehicle* vehicle) const {
  if (!vehicle) return false;
  // A pathing radius of 3 allows a gap of 29.
  return Vector3::Distance(vehicle->transform()->position(), GetVehicleFollowerPosition(vehicle)) <
         3.0f * vehicle->pathingRadius + 20.0f;
}

void Squad::StartPickUp(const Vector3& position) {
  pickingUpPassengers = true;
  pickUpPosition = position;
  // Only members on foot are sent; UpdateVehicle puts them aboard once the leader is ready.
  for (const Ref<AiActorController>& m : aiMembers)
    if (AiActorController* ai = m.get(); ai && ai->actor && !ai->actor->IsSeated()) ai->Goto(position);
}

void Squad::UpdateVehicle() {
  Vehicle* v = squadVehicle.get();
  if (!v) return;
  if (v->dead) {
    // A destroyed vehicle is forgotten; the squad goes on without it.
    squadVehicle.reset();
    // Reset so that a later vehicle that catches fire draws its own waiting time.
    leavingBurningVehicle = false;
    return;
  }
  // Stranded members: the vehicle is full and some are still outside. Who is outside is asked
  // first: with everyone aboard, the usual case, the seats need not be read for their occupants.
  std::vector<ActorController*> stranded;
  for (const Ref<AiActorController>& m : aiMembers)
    if (m && m->actor && !SeatsBody(v, m->actor)) stranded.push_back(m.get());
  // A squad that is entirely outside is not split, since that would only move all its AI members
  // elsewhere, and with a free seat the ones outside can still get in.
  if (!stranded.empty() && stranded.size() < aiMembers.size() && v->IsFull()) {
    Log::Info("Splitting squad because some members are stranded.");
    SplitSquad(stranded);
  }
  // Transports pick their passengers up again once they were dropped at a point of the team.
  const SpawnPoint* target = order ? order->target.get() : nullptr;
  ActorController* l = leader.get();
  if (IsInTransportVehicle()) {
    // Once the point belongs to the team the drop-off has done its job. Aircraft meet the
    // passengers at the landing zone, other transports where the leader is.
    if (droppedOffPassengers && !pickingUpPassengers && target && target->owner == team)
      StartPickUp(v->IsAircraft() ? const_cast<SpawnPoint*>(target)->GetLandingZone() : LeaderPosition());
    if (pickingUpPassengers) {
      const bool leaderOnFoot = l && l->actor && !l->actor->IsSeated();
      // A leader on foot also ends the pick-up, as nobody is then waiting in the transport for the
      // rest. Clearing all three flags lets the usual boarding in UpdateOrderProgress take over.
      if (AllSeatedIn(v) || leaderOnFoot) {
        pickingUpPassengers = false;
        droppedOffPassengers = false;
        outsideTransportVehicle = false;
      } else if (l && l->IsReadyToPickUpPassengers()) {
        for (const Ref<AiActorController>& m : aiMembers) {
          AiActorController* ai = m.get();
          if (!ai || !ai->actor || ai->actor->IsSeated()) continue;
          // Members already on their way are left alone; sending them again on each update would
          // keep restarting their walk.
          if (ai->targetVehicle.get() == v && ai->HasPath()) continue;
          ai->GotoAndEnterVehicle(v);
        }
      }
    }
    if (order && order->type == OrderType::Attack && !droppedOffPassengers && orderCarriedOut && target &&
        target->IsInsideTransportDropRange(v->transform()->position())) {
      // Keeps UpdateOrderProgress from ordering the passengers straight back in, and lets the
      // squad idle while they are out.
      outsideTransportVehicle = true;
      droppedOffPassengers = true;
      for (const Ref<AiActorController>& m : aiMembers) {
        AiActorController* ai = m.get();
        const Seat* s = ai && ai->actor ? ai->actor->seat.get() : nullptr;
        // The driver and whoever sits at mounted weapons stay, so the transport can still move and
        // fire.
        if (s && s->vehicle.get() == v && !s->IsDriverSeat() && !s->HasAnyMountedWeapons()) ai->LeaveVehicle();
      }
    }
  }
  // A burning vehicle is left after a random part of its burn time.
  if (v->burning) {
    if (!leavingBurningVehicle) {
      // The delay is drawn once when the fire is first seen; drawing it on each update would keep
      // restarting the timer.
      leavingBurningVehicle = true;
      leaveBurningVehicleTimer.StartLifetime(
          Random::Range(0.0f, AiActorController::PARAMETERS.LEAVE_BURNING_VEHICLE_TIME_MULTIPLIER * v->burnTime));
    } else if (leaveBurningVehicleTimer.TrueDone() &&
               (!v->IsAircraft() || PathfindingManager::ShouldEjectFromAircraftAtPosition(v->transform()->position()))) {
      // An aircraft whose time is up stays crewed until its position allows bailing out, which is
      // checked again on each update.
      ExitVehicle();
    }
  }
}

// ---- the player's commands

void Squad::PlayerOrderMoveTo(const Vector3& point) {
  // Works on a copy of the AI members and gives each its own goal on a circle around the point, so
  // they do not all head for one spot.
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current) {
    AiActorController* ai = m.get();
    // Members with a target vehicle are left to it and not called away.
    if (!ai || !ai->actor || ai->targetVehicle) continue;
    ai->LeaveCover();
    ai->actor->EmoteHail();
    const Vehicle* in = SeatedVehicle(ai);
    // A seated member gets a wider circle, by twice the vehicle's pathing radius, to leave room
    // for it.
    const float spread = in ? 2.0f * in->pathingRadius + PLAYER_ORDER_SPREAD : PLAYER_ORDER_SPREAD;
    ai->Goto(point + RandomHorizontal(spread));
  }
}

bool Squad::PlayerOrderEnterVehicle(Vehicle* vehicle) {
  if (!vehicle) return false;
  // Seats already held by the squad count as available too: two empty seats and one taken by a
  // member allow three to be sent.
  int n = vehicle->EmptySeats();
  for (const Ref<ActorController>& m : members)
    if (m && SeatsBody(vehicle, m->actor)) ++n;
  bool sent = false;
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current) {
    AiActorController* ai = m.get();
    if (!ai || n <= 0) continue;
    const Vehicle* heading = ai->targetVehicle.get();
    // A member heading for a vehicle this squad has claimed keeps that goal and uses up none of
    // the count.
    if (heading && heading->claimingSquad.get() == this) continue;
    ai->GotoAndEnterVehicle(vehicle);
    --n;
    sent = true;
  }
  if (ActorController* l = leader.get(); l && l->actor) {
    l->LookAt(vehicle->transform()->position());
    l->actor->EmoteMove();
  }
  // False when no member was sent, even though the leader has still turned and signalled.
  return sent;
}

void Squad::PlayerOrderExitVehicle(Vehicle* vehicle) {
  if (!vehicle) return;
  const std::vector<Ref<AiActorController>> current = aiMembers;
  // Goes by the vehicle a member is assigned to, not the seat, so those still walking towards it
  // are called off as well.
  for (const Ref<AiActorController>& m : current)
    if (AiActorController* ai = m.get(); ai && ai->targetVehicle.get() == vehicle) ai->LeaveVehicle();
  // The claim is given up only if this is the squad's own vehicle; leaving another one does not
  // affect it.
  if (squadVehicle.get() == vehicle) DropSquadVehicleClaim();
}

void Squad::PlayerSquadTakeOverSquadVehicle(Vehicle* vehicle) {
  if (!vehicle || !vehicle->canBeTakenOverByPlayerSquad) return;
  // Another squad holding the claim gets out first, so the vehicle is not received while its
  // former owner is still using it.
  if (Squad* owner = vehicle->claimingSquad.get(); owner && owner != this) owner->ExitVehicle();
  ReceiveSquadVehicle(vehicle);
}

}  // namespace fp
