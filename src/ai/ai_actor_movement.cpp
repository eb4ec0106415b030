// The bots' movement: path requests and answers (ladders, smoke targets, alternative-path marks,
// cover), walking the waypoints at a chosen speed, the corner look-ahead, ladders, parachute and
// swimming input, squad following, walking to vehicles, and the idle look-around.
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "ai/cover_point.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad.h"
#include "core/extensions.h"
#include "engine/math/mathf.h"
#include "engine/nav/seeker.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/runtime/time.h"
#include "modes/spawn_point.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

// ---- path requests

void AiActorController::Goto(const Vector3& point, bool force) {
  StartPath(point, {}, GetPathfindingGraphType(), force);
}

// The extra nodes are not searched. StartPath stores them, and AcceptPath adds them behind the
// searched points once the answer arrives.
void AiActorController::GotoAppendNodes(const Vector3& point, const std::vector<Vector3>& nodes, bool force) {
  StartPath(point, nodes, GetPathfindingGraphType(), force);
}

// A squad segment may force its own graph type. Otherwise the bot's current situation picks the
// graph, as in the plain Goto.
void AiActorController::Goto(const Squad::MovePathSegment& segment, bool force) {
  const int graphType = segment.forceGraphType ? static_cast<int>(segment.graphType) : GetPathfindingGraphType();
  StartPath(segment.destination, segment.appendedNodes, graphType, force);
}

void AiActorController::StartPath(const Vector3& point, const std::vector<Vector3>& appended, int graphType,
                                  bool force) {
  // 1.
  leaderDodged = false;
  // leaderDodged is already cleared here, so even a refused request stops MovementStep from
  // reissuing the squad's last leg.
  if (isDefaultMovementOverridden && !force) return;
  // 2. An aircraft driver flies to the destination instead of searching a path.
  if (isAircraftDriver) {
    SetFlightWaypoint(point);
    lastGotoPoint = point;
    return;
  }
  // A mark left over from the old path would make WaypointDirection skip the first waypoint of the
  // new one.
  waypointReachedMark = false;
  // 3.
  if (waitingForPath || (seated && !driving)) return;
  // A path that already ends close to the requested point is kept, so repeated requests for nearly
  // the same goal cost no search. The end compared is the last waypoint, appended nodes included.
  // Callers that need a fresh search must clear hasPath first, as Repath does through CancelPath.
  if (hasPath && !waypoints.empty() && Vector3::Distance(waypoints.back(), point) < KEEP_PATH_DISTANCE) return;
  Seeker* s = seeker.get();
  if (!s) return;
  // 4.
  waitingForPath = true;
  const int mask = PathfindingManager::GetMaskFromGraphType(static_cast<PathfindingBox::Type>(graphType));
  lastGotoPoint = point;
  // Kept until AcceptPath uses them. Assigning on each request also clears the nodes of an earlier
  // one, since a plain Goto passes an empty list.
  appendedNodes = appended;
  // 5.
  Vector3 origin = OwnPosition();
  // Under a parachute the search starts from the ground below the bot. If the sphere cast hits
  // nothing, the position in the air is used as it is.
  if (const Actor* a = actor.get(); a && a->parachuteDeployed) {
    RaycastHit hit;
    if (Physics::SphereCast(origin, 0.3f, Vector3::down(), hit, 9999.0f, PARACHUTE_GROUND_MASK)) origin = hit.point;
  }
  // 6.
  if (UsesAlternativePaths()) EnableAlternativePathPenalty();
  // 7.
  s->StartPath(origin, point, mask);
  lastWaypoint = OwnPosition();
}

// Builds a one-point path without a search. The pending request is cancelled first so that its
// answer cannot replace this path, and the ladder steps of the old path are dropped because their
// waypoint indices no longer apply.
void AiActorController::GotoDirect(const Vector3& point, bool force) {
  if (isDefaultMovementOverridden && !force) return;
  if (Seeker* s = seeker.get()) s->CancelCurrentPathRequest();
  waitingForPath = false;
  waypoints = {point};
  pathNodeCount = 1;
  ladderSteps.clear();
  lastGotoPoint = point;
  hasPath = true;
  waypointIndex = 0;
  lastWaypoint = OwnPosition();
  StartWaypoint(lastWaypoint, point);
}

// Requests a path as usual, then takes a shortcut if the point lies on the triangle where the last
// accepted path ended. Without a current path, GotoDirect cancels the search just started and
// walks straight there. With one, only its last waypoint moves, so the bot keeps going while any
// search runs.
void AiActorController::GotoCheckCachedTargetNode(const Vector3& point, bool force) {
  if (isDefaultMovementOverridden && !force) return;
  LeaveCover();
  // Copied before Goto because accepting a path overwrites cachedTargetNode.
  const NavNodeRef previous = cachedTargetNode;
  Goto(point, force);
  const NavWorld* world = PathfindingManager::instance ? PathfindingManager::instance->world() : nullptr;
  const NavNode* node = world && previous ? world->Node(previous) : nullptr;
  if (!node || !node->isTriangle() || !node->ContainsPointXZ(point)) return;
  // The point lies on the node the previous path ended on: no search needed to reach it.
  if (!hasPath || waypoints.empty()) GotoDirect(point, force);
  else waypoints.back() = point;
}

// Stops both the path being walked and the search under way. lastGotoPoint and appendedNodes
// survive, and Repath relies on that.
void AiActorController::CancelPath(bool force) {
  if (isDefaultMovementOverridden && !force) return;
  // Dropped with its request; otherwise it would judge the answer to some later, unrelated one.
  verifyPathDelegate = nullptr;
  hasPath = false;
  waitingForPath = false;
  if (Seeker* s = seeker.get()) s->CancelCurrentPathRequest();
  pathCancelledAction.Start();
}

// The path must be cancelled before the new request, since StartPath would otherwise keep it for
// ending near the same goal. A bot heading for a vehicle aims at the vehicle's present position
// instead of the stored point.
void AiActorController::Repath() {
  if (!hasPath) return;
  CancelPath(false);
  if (Vehicle* v = targetVehicle.get()) GotoAppendNodes(v->transform()->position(), {v->transform()->position()});
  else GotoAppendNodes(lastGotoPoint, appendedNodes);
}

// Ignores the movement override and searches with the infantry mask whatever the bot is doing.
// lastGotoPoint stays unchanged, so it still names the last ordinary goal.
void AiActorController::FleeFrom(const Vector3& point) {
  Seeker* s = seeker.get();
  if (!s) return;
  waitingForPath = true;
  s->StartFleePath(OwnPosition(), point, 10000, 4000, 1.0f, PathfindingManager::infantryGraphMask);
  lastWaypoint = OwnPosition();
}

// Raises the cost of nodes tagged for the bot's own team or for all teams, so the search prefers
// other routes. The penalties live in the seeker and would affect later searches too, until
// ResetAlternativePathPenalty clears them.
void AiActorController::EnableAlternativePathPenalty() {
  Seeker* s = seeker.get();
  const Actor* a = actor.get();
  if (!s || !a) return;
  const uint32_t own = a->team == 0 ? PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM0_TAG
                                    : PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM1_TAG;
  s->tagPenalties[own] = static_cast<int>(ALTERNATIVE_PATH_PENALTY);
  s->tagPenalties[PathfindingManager::ALTERNATIVE_PATH_PENALTY_ALL_TEAMS_TAG] = static_cast<int>(ALTERNATIVE_PATH_PENALTY);
}

void AiActorController::ResetAlternativePathPenalty() {
  Seeker* s = seeker.get();
  const Actor* a = actor.get();
  if (!s || !a) return;
  s->tagPenalties[a->team == 0 ? PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM0_TAG
                               : PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM1_TAG] = 0;
  s->tagPenalties[PathfindingManager::ALTERNATIVE_PATH_PENALTY_ALL_TEAMS_TAG] = 0;
}

bool AiActorController::UsesAlternativePaths() const {
  // A squad leader on an attack takes the paths the enemy marks less.
  const Squad* s = squad.get();
  return isSquadLeader && s && s->order && s->order->type == Order::OrderType::Attack && temporaryCoverAction.TrueDone();
}

// Returns 0 on foot, 1 for a driven land vehicle and 2 for boats; StartPath casts the number to
// PathfindingBox::Type. A driver's own vehicle decides first. After that, a bot gets the boat
// graph only if such graphs exist and either useBoatGraph is set or it is swimming to a vehicle
// that is a watercraft or in the water.
int AiActorController::GetPathfindingGraphType() const {
  const Actor* a = actor.get();
  if (driving && a)
    if (const Seat* s = a->seat.get())
      if (const Vehicle* v = s->vehicle.get()) return v->IsWatercraft() ? 2 : 1;
  if (PathfindingManager::HasAnyBoatGraphs()) {
    if (useBoatGraph) return 2;
    if (const Vehicle* v = targetVehicle.get(); v && a && a->IsSwimming() && (v->IsWatercraft() || v->IsInWater()))
      return 2;
  }
  return 0;
}

// ---- path answers

void AiActorController::OnPathComplete(const NavPath& path) {
  // 1.
  waitingForPath = false;
  if (verifyPathDelegate) {
    // Moved out and cleared before the call, so the delegate may start a new request and set a new
    // delegate without losing it here. If it returns false, the new path is dropped and the
    // current one, if there is one, goes on.
    DelVerifyPath verify = std::move(verifyPathDelegate);
    verifyPathDelegate = nullptr;
    if (!verify(path)) {
      ResetAlternativePathPenalty();
      return;
    }
  }
  // 2.
  if (path.error || path.vectorPath.empty()) {
    hasPath = false;
    const Actor* a = actor.get();
    if (PathfindingManager::HasAnyBoatGraphs() && a && a->IsSwimming() && !seated && !useBoatGraph) {
      // Takes effect at the next request, when GetPathfindingGraphType returns 2; nothing is
      // searched again here.
      useBoatGraph = true;
      if (Seeker* s = seeker.get()) s->exactEndPoint = PathEndMode::Original;
    }
    ResetAlternativePathPenalty();
    return;
  }
  // A follower's path may not end under water unless the leader swims (seated bots take any).
  if (rejectUnderwaterEnd) {
    // The flag covers one answer only. FollowUpdate sets it again before each follow request.
    rejectUnderwaterEnd = false;
    if (!seated && !path.path.empty() && path.path.back().tag == PathfindingManager::UNDERWATER_TAG) {
      hasPath = false;
      return;
    }
  }
  AcceptPath(path, UsesAlternativePaths());
}

void AiActorController::AcceptPath(const NavPath& path, bool alternative) {
  const Actor* a = actor.get();
  const int team = a ? a->team : 0;
  // 3.
  hasPath = true;
  waypoints = path.vectorPath;
  // This counts graph nodes, not waypoints, and the two lists may differ in length. A node index
  // must therefore not be used on waypoints.
  pathNodeCount = static_cast<int>(path.path.size());
  ladderSteps.clear();
  // 4.
  bool armed = false;
  int armIndex = 0;
  if (alternative && !seated && !(squad && squad->smokeTargetSet)) {
    armed = true;
    // Smoke is considered only after the first third of the path and before its last five nodes.
    // With 18 nodes, armIndex is 6 and nodes 7 to 12 qualify; with fewer than 10 nodes none does.
    armIndex = pathNodeCount / 3;
  }
  // 5.
  const uint32_t ownTag = team == 0 ? PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM0_TAG
                                    : PathfindingManager::ALTERNATIVE_PATH_PENALTY_TEAM1_TAG;
  for (int i = 0; i < pathNodeCount; ++i) {
    const NavPath::Node& node = path.path[static_cast<size_t>(i)];
    if (node.tag == PathfindingManager::LADDER_TAG) {
      if (Ladder* ladder = ActorManager::GetLadderWithNode(node.node)) {
        // Finds the waypoint closest to the ladder node, since node indices do not match waypoint
        // indices. On a tie the earlier waypoint wins.
        int nearest = 0;
        float best = std::numeric_limits<float>::infinity();
        for (size_t w = 0; w < waypoints.size(); ++w)
          if (const float d = Vector3::Distance(waypoints[w], node.position); d < best) {
            best = d;
            nearest = static_cast<int>(w);
          }
        // Reaching the bottom node first means the bot climbs; otherwise it goes down. Steps are
        // stored in path order, and StartWaypoint and LadderFrame look only at the front one.
        ladderSteps.push_back({Ref<Ladder>(ladder), ladder->bottomNode == node.node, nearest});
        // Without this skip the far end would be recorded as a second step on the same ladder, in
        // the opposite direction.
        ++i;  // the ladder's other end
        continue;
      }
    }
    if (armed && i > armIndex && i < pathNodeCount - 5 &&
        (node.tag == ownTag || node.tag == PathfindingManager::ALTERNATIVE_PATH_PENALTY_ALL_TEAMS_TAG)) {
      // The smoke goes two nodes beyond the tagged one, clamped to the last node.
      const Vector3 at = path.path[static_cast<size_t>(std::min(i + 2, pathNodeCount - 1))].position;
      const float length = Vector3::Distance(waypoints.front(), waypoints.back());
      // The time passed is the straight distance between the path's ends, stretched by 1.4 for
      // detours, walked at normal speed, plus a fifth: a distance of 100 gives 168 /
      // NORMAL_WALK_SPEED. If registration fails, armed stays true and the next tagged node is
      // tried.
      if (ActorManager::RegisterSmokeTarget(at, team, length * 1.4f / NORMAL_WALK_SPEED * 1.2f)) {
        if (Squad* sq = squad.get()) sq->smokeTargetSet = true;
        armed = false;
      }
    }
  }
  // 6.
  if (alternative && pathNodeCount > 4) {
    const auto type = static_cast<PathfindingBox::Type>(GetPathfindingGraphType());
    // Reports about a fifth of the path's nodes, picked at random, as used by this team: 23 nodes
    // give 4 picks. The same node may be picked twice.
    for (int k = 0; k < pathNodeCount / 5; ++k)
      PathfindingManager::PushAlternatePathNode(
          path.path[static_cast<size_t>(random.Range(0, pathNodeCount))].node, type, team);
  }
  // 7.
  waypoints.insert(waypoints.end(), appendedNodes.begin(), appendedNodes.end());
  waypointIndex = 0;
  cornerBlocked = false;
  // The cover position goes in last, behind the appended nodes, so that the path ends on it and
  // PathDone can put the bot in cover there.
  if (cover && !inCover) waypoints.push_back(cover->transform()->position());
  if (waypoints.empty()) {
    hasPath = false;
    return;
  }
  // 8. First-point trim: a start point behind or beside the bot is skipped or moved up the path.
  if (waypoints.size() >= 2) {
    const Vector3 s = waypoints[1] - waypoints[0];
    const float length = s.magnitude();
    if (length > 0.0f) {
      // g points along the first leg and o is how far along it the bot already stands. Unless the
      // bot is 0.2 or more behind the start, it aims 2 units ahead of itself. On level ground with
      // o = 1, a leg of 10 has its start moved up by 3, while a leg of 2 is shorter than 3 and is
      // skipped. Only the index or the point changes and nothing is erased, so the waypoint
      // indices in ladderSteps stay valid.
      const Vector3 g = Extensions::ToGround(s) / length;
      float o = Vector3::Dot(g, Extensions::ToGround(OwnPosition() - waypoints[0]));
      if (o > -0.2f) {
        o += 2.0f;
        if (length < o) waypointIndex = 1;
        else waypoints[0] = waypoints[0] + g * o;
      }
    }
  }
  // 9.
  cachedTargetNode = NavNodeRef{};
  // Only a triangle node is remembered, because GotoCheckCachedTargetNode later tests whether a
  // point lies inside it.
  if (!path.path.empty())
    if (const NavWorld* world = PathfindingManager::instance ? PathfindingManager::instance->world() : nullptr)
      if (const NavNode* n = world->Node(path.path.back().node); n && n->isTriangle()) cachedTargetNode = path.path.back().node;
  lastWaypoint = OwnPosition();
  StartWaypoint(lastWaypoint, waypoints[static_cast<size_t>(waypointIndex)]);
  // 10.
  if (alternative) ResetAlternativePathPenalty();
}

// ---- following the path

float AiActorController::ArrivalRadius() const {
  // Anyone seated, not just the driver, gets the larger vehicle radius, widened by the vehicle's
  // own pathing radius.
  const Actor* a = actor.get();
  if (a && seated)
    if (const Seat* s = a->seat.get())
      if (const Vehicle* v = s->vehicle.get())
        return (v->IsWatercraft() ? WAYPOINT_COMPLETE_DISTANCE_VEHICLE_AQUATIC : WAYPOINT_COMPLETE_DISTANCE_VEHICLE) +
               v->pathingRadius;
  return WAYPOINT_COMPLETE_DISTANCE;
}

// Besides returning the offset to the current waypoint, this moves the path forward and can end
// it, so calling it is not a pure query. Callers must check hasPath again afterwards. On the call
// that reaches a waypoint, the offset returned is still the one to the old waypoint.
Vector3 AiActorController::WaypointDirection() {
  if (!hasPath || !holdPositionAction.TrueDone()) return Vector3();
  if (waypointIndex < 0 || waypointIndex >= static_cast<int>(waypoints.size())) {
    hasPath = false;
    return Vector3();
  }
  Vector3 position = OwnPosition();
  if (const Actor* a = actor.get(); a && driving)
    if (const Seat* s = a->seat.get())
      if (const Vehicle* v = s->vehicle.get()) position = v->transform()->position();
  const Vector3 d = waypoints[static_cast<size_t>(waypointIndex)] - position;
  // Height is ignored, so a waypoint above or below the bot can still be reached.
  // UpdatePathLookPoint reads this value too.
  distanceToWaypoint = Extensions::ToGround(d).magnitude();
  const Vector3 leg = currentWaypoint - lastWaypoint;
  const float legLength2 = leg.sqrMagnitude();
  // Fraction of the leg covered, by projection. On a leg of 10, a bot 10.5 along it gets 1.05 and
  // moves on even if it passed the waypoint outside the arrival radius. A leg of zero length
  // counts as finished and avoids a division by zero.
  const float k = legLength2 > 0.0f ? Vector3::Dot(position - lastWaypoint, leg) / legLength2 : 1.0f;
  if (waypointReachedMark || distanceToWaypoint < ArrivalRadius() || k >= 1.0f - std::numeric_limits<float>::epsilon()) {
    waypointReachedMark = false;
    AdvanceWaypoint();
  }
  return d;
}

void AiActorController::AdvanceWaypoint() {
  if (waypointIndex < 0 || waypointIndex >= static_cast<int>(waypoints.size())) {
    hasPath = false;
    return;
  }
  lastWaypoint = waypoints[static_cast<size_t>(waypointIndex)];
  if (waypointIndex + 1 < static_cast<int>(waypoints.size())) {
    ++waypointIndex;
    StartWaypoint(lastWaypoint, waypoints[static_cast<size_t>(waypointIndex)]);
  } else {
    // Cleared before PathDone so that a new path requested from there is not dropped by StartPath
    // as a repeat of the finished one.
    hasPath = false;
    PathDone();
  }
}

void AiActorController::StartWaypoint(const Vector3& from, const Vector3& to) {
  currentWaypoint = to;
  hasFutureWaypoint = waypointIndex + 1 < static_cast<int>(waypoints.size());
  // The leg that leaves the enter waypoint is the climb itself: with enterWaypoint 3, the bot
  // mounts when it starts towards waypoint 4. The step stays in the list until LadderFrame takes
  // the bot off, and the corner test and look below are skipped.
  if (!ladderSteps.empty() && ladderSteps.front().enterWaypoint + 1 == waypointIndex) {
    if (Actor* a = actor.get(); a && ladderSteps.front().ladder) {
      a->GetOnLadder(ladderSteps.front().ladder.get());
      return;
    }
  }
  if (const Actor* a = actor.get(); a && a->parachuteDeployed && hasParachuteLandPosition)
    currentWaypoint = parachuteLandPosition;
  const Vector3 b = currentWaypoint;
  if (hasFutureWaypoint) {
    futureWaypoint = waypoints[static_cast<size_t>(waypointIndex + 1)];
    const Vector3 d1 = (b - from).normalized();
    const Vector3 d2 = (futureWaypoint - b).normalized();
    // Only a sharp turn is probed. The ray starts 1.5 before the corner at a height of 1 and runs
    // 3 along the next leg to see whether something hides what lies around it. For the side, d1
    // along +z and d2 along +x give a cross product with y = -1, so cornerSide is -1.
    if (Vector3::Dot(d1, d2) < CORNER_TEST_DOT) {
      cornerBlocked = Physics::Raycast(b - d1 * 1.5f + Vector3::up(), d2, 3.0f, CORNER_RAY_MASK);
      cornerSide = Mathf::Sign(Vector3::Cross(d2, d1).y);
    }
  }
  if (noAutoLookAction.TrueDone() && !HasSpottedTarget() && (isSquadLeader || random.value() < 0.5f)) LookAt(b);
}

// Runs when the last waypoint is reached. With cover assigned the bot settles into it, and a squad
// leader reports the end of the leg, except during temporary cover, when the finished path was a
// detour and not the squad's route.
void AiActorController::PathDone() {
  if (CoverPoint* c = cover.get()) {
    FaceAlong(c->transform()->forward());
    inCover = true;
    stayInCoverAction.Start();
    sprintToCoverAction.Stop();
  }
  if (Squad* s = squad.get(); s && isSquadLeader && temporaryCoverAction.TrueDone()) s->OnLeaderPathDone();
  pathCancelledAction.Start();
}

Vector3 AiActorController::Velocity() {
  if (scriptedWalk.active) return scriptedWalk.velocity;
  const Actor* a = actor.get();
  if (!hasPath || (a && a->JustChangedProneStance())) return Vector3();
  // With a blocker ahead WaypointDirection is not called, so progress along the waypoints pauses
  // as well. The second hasPath test below is needed because that call may just have finished the
  // path.
  const Vector3 move = blockerAhead ? Vector3() : WaypointDirection();
  const Vector3 g = Extensions::ToGround(move);
  if (!hasPath || g.sqrMagnitude() <= 0.0f) return Vector3();
  return g.normalized() * moveSpeed;
}

Vector3 AiActorController::SwimInput() {
  if (!hasPath) return Vector3();
  const Vector3 g = Extensions::ToGround(blockerAhead ? Vector3() : WaypointDirection());
  return g.sqrMagnitude() > 0.0f ? g.normalized() : Vector3();
}

Vector2 AiActorController::ParachuteInput() {
  // A squad follower steers towards its leader even if it has a path of its own. The offsets are
  // passed on unscaled.
  if (followingSquad && squad)
    if (const ActorController* leader = squad->Leader(); leader && leader->actor) {
      const Vector3 d = leader->actor->Position() - OwnPosition();
      return Vector2(d.x, d.z);
    }
  if (hasPath) {
    const Vector3 d = WaypointDirection();
    return Vector2(d.x, d.z);
  }
  return Vector2();
}

void AiActorController::OnCancelParachute() {
  // Cleared before Repath so that the new path's legs no longer aim at the landing point. The old
  // path was searched from the ground under the bot, so a fresh one is needed from where it now
  // is.
  hasParachuteLandPosition = false;
  if (hasPath) Repath();
}

float AiActorController::LadderInput() {
  if (ladderSteps.empty()) return -1.0f;
  return ladderSteps.front().goUp ? 1.0f : -1.0f;
}

void AiActorController::LadderFrame() {
  Actor* a = actor.get();
  if (!a || !a->ladder || seated) return;
  // No step is left, for example because a new path cleared the list during the climb, so the bot
  // gets off at once.
  if (ladderSteps.empty()) {
    a->ExitLadder();
    return;
  }
  const LadderStep& step = ladderSteps.front();
  if ((step.goUp && a->CanExitLadderAtTop()) || (!step.goUp && a->CanExitLadderAtBottom())) {
    a->ExitLadder();
    // Erased before advancing because StartWaypoint checks only the front step. If a ladder
    // entered at 3 is followed by one entered at 4, advancing to waypoint 5 must already find the
    // second step in front. The step reference is invalid from here on.
    ladderSteps.erase(ladderSteps.begin());
    AdvanceWaypoint();
  }
}

// ---- look point, speed and sprint

void AiActorController::UpdatePathLookPoint() {
  leanAtCorner = false;
  if (!hasFutureWaypoint) {
    // On the last leg the bot looks past the waypoint by the leg's own length, which keeps its
    // gaze in the walking direction as it arrives.
    pathLookPoint = currentWaypoint + (currentWaypoint - lastWaypoint) + Vector3::up();
    return;
  }
  // How far the look point has slid round the corner. If the largest of the three values is 6 and
  // the waypoint is 4 away, the bot looks 2 along the next leg; while the waypoint is 6 or more
  // away, it looks at the corner itself.
  const float e = std::max({1.0f, moveSpeed, NORMAL_WALK_SPEED}) - distanceToWaypoint;
  if (e > 0.0f) {
    pathLookPoint = currentWaypoint + (futureWaypoint - currentWaypoint).normalized() * e + Vector3::up();
    leanAtCorner = cornerBlocked;
  } else {
    pathLookPoint = currentWaypoint + Vector3::up();
  }
}

// The first matching case wins, so calm walking comes before swimming and sprinting. Stance caps
// come after that, and the actor's multiplier last, so a multiplier above 1 can lift the speed
// over a stance cap.
float AiActorController::TargetMoveSpeed() {
  const Actor* a = actor.get();
  if (!hasPath) return NO_PATH_SPEED;
  float v;
  if (!alert && stayCalm) {
    v = UNALERT_WALK_SPEED;
  } else if (a && a->immersedInWater) {
    v = SWIM_SPEED;
  } else if (sprinting) {
    // The extra 1 lets a sprinting follower catch up with its squad.
    v = Mathf::Lerp(SPRINT_SPEED, BONUS_SPRINT_SPEED, a ? a->GetBonusSprintAmount() : 0.0f) + (followingSquad ? 1.0f : 0.0f);
  } else if (IsDodging() || (leanAtCorner && inCqcCell)) {
    v = CAREFUL_WALK_SPEED;
  } else {
    // Without a spotted target, a follower slows as it nears its slot: 1.2 away gives 2.4 and
    // under 0.5 gives the minimum of 1, with normal walking speed as the upper limit.
    v = NORMAL_WALK_SPEED;
    if (HasSpottedTarget() && targetDistance < ENGAGING_RANGE && !IsCharging()) v = ENGAGING_WALK_SPEED;
    else if (followingSquad && !HasSpottedTarget())
      v = Mathf::Clamp(2.0f * Vector3::Distance(OwnPosition(), FollowSlot()), 1.0f, NORMAL_WALK_SPEED);
  }
  if (a) {
    if (a->stance == ActorStance::Crouch) v = std::min(v, 2.0f);
    else if (a->stance == ActorStance::Prone) v = std::min(v, 1.0f);
    v *= a->speedMultiplier;
  }
  return v;
}

void AiActorController::UpdateMovementSpeed(float dt) {
  const float v = TargetMoveSpeed();
  // Slowing down is immediate, while speeding up is limited to 10 per second, or 0.2 in a step of
  // 0.02 s. Followers in the player's squad and charging bots skip the ramp.
  if (v < moveSpeed || (followingSquad && IsOnPlayerSquad()) || IsCharging()) moveSpeed = v;
  else moveSpeed = Mathf::MoveTowards(moveSpeed, v, 10.0f * dt);
}

// Vetoes come first, then diving, charging, calm, following and the bot's own path, in that order.
// A charging bot sprints only until its target is within the weapon's effective range.
bool AiActorController::SprintDecision() {
  if (!modifier.canSprint || seated || leanAtCorner || IsDeployingSmoke() || !holdPositionAction.TrueDone() ||
      IsDodging())
    return false;
  if (HasSpottedTarget()) recentlySpottedAction.Start();
  if (diving) return true;
  if (IsCharging()) {
    const Weapon* w = ActiveWeapon();
    return w && HasTarget() && targetDistance > w->configuration.effectiveRange;
  }
  if (!alert && stayCalm) return false;
  if (followingSquad) return Vector3::Distance(OwnPosition(), FollowSlot()) > FOLLOW_SPRINT_DISTANCE;
  if (!hasPath) return false;
  if (!sprintToCoverAction.TrueDone()) return true;
  const float spotted = HasSpottedTarget() ? targetDistance : 99999.0f;
  return spotted > ENGAGING_RANGE || recentlySpottedAction.TrueDone() || HeadingForVehicle();
}

// ---- squad following

bool AiActorController::FollowTest() const {
  const Squad* s = squad.get();
  if (!s) return false;
  const ActorController* leader = s->Leader();
  // Behind a player leader a driver keeps following even while dodging or charging. Other seated
  // bots fail the last test below.
  if (s->HasPlayerLeader() && seated && driving && s->shouldFollow) return true;
  if (IsDodging() || IsCharging() || diving) return false;
  return s->shouldFollow && leader != this && temporaryCoverAction.TrueDone() && !HeadingForVehicle() && !seated;
}

Vector3 AiActorController::FollowSlot() const {
  const Squad* s = squad.get();
  return s ? s->GetFollowerPosition(this) : OwnPosition();
}

void AiActorController::FollowUpdate() {
  // The first updates after the bot starts following run on consecutive steps; later ones wait
  // for the pacing timer, which every update restarts.
  if (followCheckCount >= FREE_FOLLOW_UPDATES && !followCheckAction.TrueDone()) return;
  if (followCheckCount < FREE_FOLLOW_UPDATES) ++followCheckCount;
  followCheckAction.Start();
  const Actor* a = actor.get();
  // Following waits while the bot is on a ladder, since a new path would clear the ladder steps
  // and LadderFrame would then take it off midway.
  if (!a || a->ladder) return;
  const Vector3 slot = FollowSlot();
  if (Vector3::Distance(OwnPosition(), slot) <= FOLLOW_REPATH_DISTANCE) return;
  const ActorController* leader = squad ? squad->Leader() : nullptr;
  const bool leaderSwims = leader && leader->actor && leader->actor->IsSwimming();
  // Set before the request so that OnPathComplete already sees it when the answer arrives.
  rejectUnderwaterEnd = !leaderSwims;
  GotoCheckCachedTargetNode(slot, false);
}

// ---- vehicles on foot

void AiActorController::GotoAndEnterVehicle(Vehicle* vehicle, bool force) {
  if (isDefaultMovementOverridden && !force) return;
  if (!vehicle || !vehicle->gameObject() || !vehicle->gameObject()->activeInHierarchy()) {
    targetVehicle.reset();
    return;
  }
  const Actor* a = actor.get();
  // Already sitting in this vehicle, so leaving and reserving again would only throw the bot out.
  if (a && a->seat && a->seat->vehicle.get() == vehicle) return;
  // Must come before ReserveSeat: it drops the reservation on the previous target, which may be
  // this same vehicle, and clears targetVehicle.
  LeaveVehicle(force);
  vehicle->ReserveSeat();
  // Set before the request because GetPathfindingGraphType looks at it to choose the graph for a
  // swimming bot.
  targetVehicle = vehicle;
  const Vector3 at = vehicle->transform()->position();
  // The vehicle's position is also appended, so the last leg leads to the vehicle itself even
  // where the search ends short of it. MovementStep compares that last waypoint with the vehicle
  // and asks again once they are more than 4 apart on the ground.
  GotoAppendNodes(at, {at}, force);
}

void AiActorController::LeaveVehicle(bool force) {
  if (isDefaultMovementOverridden && !force) return;
  Vehicle* v = targetVehicle.get();
  if (v) v->DropSeatReservation();
  Actor* a = actor.get();
  // A seated bot gets out. One still walking there has only its path cancelled.
  if (a && a->seat) a->LeaveSeat(false);
  else if (v) CancelPath(force);
  targetVehicle.reset();
}

void AiActorController::PushAntiStuckEvent() {
  // Each mark is forgotten 30 s later; the third one within that time gives the vehicle up.
  if (++stuckCount > 2) {
    Actor* a = actor.get();
    if (a && a->seat)
      if (Vehicle* v = a->seat->vehicle.get()) v->stuck = true;
    if (Squad* s = squad.get(); s && isSquadLeader && s->allowAutoLeaveVehicle) s->ContinueOnFoot();
    // The count starts afresh and the pending removals are cancelled, so marks from before cannot
    // reduce the new count.
    stuckCount = 0;
    CancelInvoke("PopAntiStuckEvent");
  }
  Invoke("PopAntiStuckEvent", ANTI_STUCK_MEMORY);
}

// The third mark resets the count and still schedules its own removal, so the clamp keeps the
// count from going below zero.
void AiActorController::PopAntiStuckEvent() { stuckCount = std::max(0, stuckCount - 1); }

bool AiActorController::PlayerIsApproaching() const {
  const ActorManager* m = ActorManager::instance.get();
  const Actor* p = m ? m->player.get() : nullptr;
  if (!p || p->dead || p->seat || p->stance != ActorStance::Stand) return false;
  const Vector3 toBot = OwnPosition() - p->Position();
  const float distance = toBot.magnitude();
  // Zero distance is rejected as well, because the direction is divided by it below.
  if (distance >= 30.0f || distance <= 0.0f) return false;
  const Vector3 u = toBot / distance;
  const Vector3 velocity = p->Velocity();
  // True when the player looks within about 26 degrees of the bot and moves within about 46
  // degrees of the line to it. Standing still fails, and that test also keeps a zero velocity from
  // being normalised.
  return Vector3::Dot(p->controller ? p->controller->FacingDirection().normalized() : p->transform()->forward(), u) > 0.9f &&
         velocity.sqrMagnitude() > 0.0f && Vector3::Dot(velocity.normalized(), u) > 0.7f;
}

bool AiActorController::AllowCombatOverrideMovement() const {
  const Actor* a = actor.get();
  const Weapon* w = ActiveWeapon();
  if (!a || a->IsSwimming() || !w || w->IsMeleeWeapon() || HeadingForVehicle() || !HasTarget()) return false;
  return true;
}

// ---- the movement step (step routine 3)

void AiActorController::MovementStep() {
  Actor* a = actor.get();
  if (!a) return;
  // 1.
  sprinting = SprintDecision();
  nearAttackTarget = false;
  // 2.
  if (Vehicle* v = targetVehicle.get(); v && !seated && hasPath && !IsInTemporaryCover() && !waypoints.empty() &&
                                         Extensions::ToGround(waypoints.back() - v->transform()->position()).magnitude() > 4.0f)
    GotoAppendNodes(v->transform()->position(), {v->transform()->position()});
  // 3. A leader back from a dodge takes up its squad's leg again, then runs the squad.
  isSquadLeader = squad && squad->Leader() == this;
  if (Squad* s = squad.get()) {
    // Reissued only when the dodge has left neither a path nor a pending search. StartPath clears
    // the flag too, so a newer goal cancels the return to the old leg.
    if (isSquadLeader && leaderDodged && !hasPath && !waitingForPath) {
      leaderDodged = false;
      s->ReissueLastMoveSegment();
    }
    if (isSquadLeader) s->UpdateSquad();
    if (const Order* o = s->order.get(); o && o->type == Order::OrderType::Attack)
      if (const SpawnPoint* t = o->target.get()) {
        const float d = Vector3::Distance(a->Position(), t->transform()->position());
        // True only in the ring just outside the capture zone: with a capture range of 20, between
        // 20 and 40 from the target.
        nearAttackTarget = d > t->GetCaptureRange() && d < 2.0f * t->GetCaptureRange();
      }
  }
  // 4.
  if (!seated && AllowCombatOverrideMovement()) TemporaryCoverOrDodge();
  // 5.
  if (!isSquadLeader && followingSquad && !a->parachuteDeployed) FollowUpdate();
  // 7.
  if (Vehicle* v = targetVehicle.get(); v && !seated && !hasPath && !waitingForPath)
    GotoAppendNodes(v->transform()->position(), {v->transform()->position()});
}

// ---- look-around (step routine 7)

void AiActorController::LookAroundStep() {
  if (!noAutoLookAction.TrueDone() || facingFrozen || HasSpottedTarget()) return;
  const Actor* a = actor.get();
  if (!a) return;
  // 1.
  Vector3 look = IsTakingFire() ? takingFireDirection : Vector3();
  // 2.
  if (inCover && cover) {
    look = look + cover->transform()->forward() + random.insideUnitSphere() * 0.2f;
  } else if (!isSquadLeader && random.value() < 0.5f) {
    SpawnPoint* p1 = ActorManager::RandomSpawnPoint();
    SpawnPoint* p2 = ActorManager::RandomSpawnPoint();
    if (p1 && p2) {
      // Squaring w favours the first spawn point: 0.5 gives a quarter of the way to the second.
      // Draws above 1 are clamped to the second point itself.
      const float w = random.Range(0.0f, 1.2f);
      Vector3 d = Vector3::Lerp(p1->transform()->position(), p2->transform()->position(), Mathf::Clamp01(w * w)) - OwnCenter();
      d.y += random.Range(0.0f, 0.2f);
      look = look + d.normalized();
    }
  } else {
    Vector3 d = sprinting ? Vector3() : facingDirection * 0.5f + random.insideUnitSphere();
    const bool along = hasPath && (isSquadLeader || sprinting || random.value() < 0.7f);
    // Velocity may advance the waypoint or end the path, because it goes through
    // WaypointDirection.
    const Vector3 v = Extensions::ToGround(Velocity());
    if (along && v.sqrMagnitude() > 0.0f) d = d + v.normalized() * 1.5f;
    if (const Squad* s = squad.get()) {
      Vector3 away;
      int n = 0;
      for (const Ref<ActorController>& m : s->members)
        if (m && m.get() != this && m->actor) {
          away = away + (OwnPosition() - m->actor->Position()).normalized();
          ++n;
        }
      // The average direction away from squad mates spreads their gazes. It weighs less when the
      // bot looks along its path.
      if (n > 0) d = d + away / static_cast<float>(n) * (along ? 0.1f : 0.4f);
    }
    d = d.normalized();
    if (sprinting) d.y = 0.0f;
    else {
      // Flattens the pitch, downward looks most: -0.5 scaled by 0.6 is -0.3, then -0.06.
      d.y *= random.Range(0.1f, 1.0f);
      if (d.y < 0.0f) d.y *= 0.2f;
    }
    look = look + d;
  }
  // 3.
  if (look.sqrMagnitude() > 0.0f) {
    // A zero sum keeps the old facing and starts no timer, so the next step tries again. The
    // random hold time also suppresses the automatic look in StartWaypoint.
    targetFacing = look;
    noAutoLookAction.StartLifetime(random.Range(0.8f, 3.0f));
  }
}

}  // namespace fp
