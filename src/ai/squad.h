#pragma once
// A squad: soldiers of one team that move and fight together under a leader (the first member)
// and hold one order at a time. Its members keep formation slots around the leader, headed along
// the line from a point towed behind the leader; it tracks combat, temporary cover, grouping and
// the nearest enemy base, and asks the order manager for a new order when it has none. The
// leader's AI tick runs its update. A squad is a component on its own scene object, so every
// reference to it (a vehicle's, an order's, a cluster's) reads as none once it is dissolved.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "ai/order.h"
#include "ai/pathfinding_box.h"
#include "ai/squad_member_list.h"
#include "core/timed_action.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class Actor;
class ActorController;
class AiActorController;
class SpawnPoint;
class SquadCluster;
class Vehicle;

class Squad : public MonoBehaviour {
 public:
  enum class FormationType { Wedge = 0, Vee = 1, Line = 2, File = 3, EchelonLeft = 4, EchelonRight = 5, Diamond = 6, Custom = 7 };
  enum class EngagementType { FireAtWill = 0, OnlyAlerted = 1, None = 2 };

  static constexpr float GROUPED_UP_RANGE = 7.0f;
  // A distance whose square is `squared` is below the grouped-up range. Tested on the square
  // without its root, with the same answer as the rooted distance: the root is correctly rounded
  // and monotone, the range's square (49) is exact, and the root of the float just below 49 still
  // rounds below 7.
  static bool IsWithinGroupedUpRange(float squared) { return squared < GROUPED_UP_RANGE * GROUPED_UP_RANGE; }
  static constexpr float DRAGGED_POSITION_DISTANCE = 6.0f;
  static constexpr float SPLIT_SQUAD_DELAY = 0.5f;
  static constexpr float TEMPORARY_COVER_TIME = 16.0f;
  static constexpr float TEMPORARY_COVER_TIME_NEAR_ATTACK_TARGET = 6.0f;
  static constexpr float TEMPORARY_COVER_NEAR_ATTACK_TARGET_RANGE = 40.0f;
  static constexpr float NO_ENEMY_SPAWN_POINT_DISTANCE = 9999.0f;
  static constexpr float LAGGING_BEHIND_DISTANCE = 15.0f;
  static constexpr float NEEDS_HEALTH_BELOW = 80.0f;
  static constexpr std::array<int, 8> diamondRingStarts{0, 1, 4, 9, 16, 25, 36, 49};
  // Order execution: retries per order, the reach of an override target or waypoint, the health
  // ratios of turret repairs, the burning-vehicle exit and the damage of a failed forced move.
  static constexpr uint8_t ORDER_RETRIES = 2;
  static constexpr float TARGET_REACHED_DISTANCE = 10.0f;
  static constexpr float REPAIR_BELOW_HEALTH_RATIO = 0.9f;
  static constexpr float REPAIR_DONE_HEALTH_RATIO = 0.95f;
  static constexpr float MOVEMENT_FAIL_HEALTH_DAMAGE = 200.0f;
  static constexpr float MOVEMENT_FAIL_BALANCE_DAMAGE = 50.0f;
  static constexpr float ROAM_FALLBACK_DISTANCE = 100.0f;
  static constexpr float LAND_ROUTE_PROBABILITY = 0.7f;
  static constexpr float LANDING_ZONE_APPROACH_DISTANCE = 6.0f;
  static constexpr float PLAYER_ORDER_SPREAD = 3.0f;
  static constexpr size_t MOVE_PATH_SEGMENT_QUEUE_CAPACITY = 3;
  // How near its target point (ground distance, in capture ranges) a vehicle that brought an
  // attacking squad counts as arrived when nobody aboard can capture from there.
  static constexpr float ATTACK_DISMOUNT_RANGE_FACTOR = 2.0f;

  // One leg of a route: a destination, optionally on a forced graph, with points walked after the
  // path, and whether the squad leaves its vehicle when the leader's path ends.
  struct MovePathSegment {
    Vector3 destination;
    bool forceGraphType = false;
    PathfindingBox::Type graphType = PathfindingBox::Type::Infantry;
    std::vector<Vector3> appendedNodes;
    bool exitVehicleOnComplete = false;
    MovePathSegment() = default;
    explicit MovePathSegment(const Vector3& to) : destination(to) {}
    void AppendNode(const Vector3& point) { appendedNodes.push_back(point); }
    void ForceGraphType(PathfindingBox::Type type) {
      forceGraphType = true;
      graphType = type;
    }
  };
  // The number the next squad gets; the first squad of a run is number 1.
  static inline int nextSquadNumber = 1;

  // A new squad of the controllers (the first leads) that set out from `spawnPoint` with `order`,
  // claiming `vehicle` when given, and act after `delay` seconds. Each controller leaves its old
  // squad. Registers with the actor registry and raises the squad-created script event.
  static Squad* Create(const std::vector<ActorController*>& controllers, SpawnPoint* spawnPoint = nullptr,
                       const OrderPtr& order = nullptr, Vehicle* vehicle = nullptr, float delay = 0.0f);
  // The same from actors (their controllers).
  static Squad* CreateFromActors(const std::vector<Actor*>& actors, SpawnPoint* spawnPoint = nullptr,
                                 const OrderPtr& order = nullptr, Vehicle* vehicle = nullptr, float delay = 0.0f);

  // ---- membership
  void AddMember(ActorController* member);
  // The member leaves; the last leaving dissolves the squad, a leaving leader hands over to the
  // first remaining member.
  void DropMember(ActorController* member);
  // The listed members leave and form a new squad at the last reached point, acting after 0.5 s.
  Squad* SplitSquad(const std::vector<ActorController*>& controllers);
  // A new squad of the last n members, or none for n < 1.
  Squad* KickMembersFromSquad(int n);
  // This squad dissolves and its AI members move into the other.
  void JoinSquad(Squad* other);

  ActorController* Leader() const;
  void MakeLeader(ActorController* controller);
  // The leader's team at creation, -1 without a leader.
  int Team() const { return team; }
  bool HasPlayerLeader() const;

  // ---- formation
  void SetFormation(FormationType type) { formation = type; }
  void SetRandomFormation();
  void SetCustomFormation(std::vector<Vector2> slots);
  void SetFormationSize(float side, float depth) {
    formationSpacingSide = side;
    formationSpacingDepth = depth;
  }
  // The member's slot in the formation around the leader.
  Vector3 GetFollowerPosition(const AiActorController* member) const;

  // ---- update: the squad's step, run by its leader's AI tick (not the engine's per-frame Update,
  // which a squad does not have)
  void UpdateSquad();

  // ---- speeds
  float GetMaxTopSpeed() const;
  float GetSpeedRestriction() const;
  bool AreFollowersLaggingBehind() const;

  // ---- alert, engagement and member tests
  void SetAlert(bool alertMembers);
  void SetNotAlert(bool apply, bool stayCalm);
  bool IsInCombat() const { return !combatTimer.TrueDone(); }
  bool MayEngageTarget(const Actor* target) const;
  Actor* GetTarget() const;
  bool IsTakingFire() const;
  bool AnyMemberHasSpottedTarget() const;
  bool AllSeated() const;
  // Every member sits in the vehicle.
  bool AllSeatedIn(const Vehicle* vehicle) const;
  bool NoAiMemberHasPath() const;
  bool HasRepairTool() const;
  bool MemberNeedsResupply() const;
  bool MemberNeedsHealth() const;
  void OnResupplyThrown() { resupplyCooldown.Start(); }
  void OnMedipackThrown() { medipackCooldown.Start(); }
  bool ResupplyCoolingDown() const { return !resupplyCooldown.TrueDone(); }
  bool MedipackCoolingDown() const { return !medipackCooldown.TrueDone(); }
  bool AllowTakeTemporaryCover() const;
  bool IsGroupedUp() const { return isGroupedUp; }
  std::string CurrentOrderString() const;

  // ---- orders
  // Lets the old order go and takes the new one (or none); raises the assigned-order event.
  void AssignOrder(const OrderPtr& newOrder);
  // Raises the request event (a script may consume it), lets the order go and, when orders are
  // assigned automatically, takes the order manager's next order for this squad.
  void RequestNewOrder();
  // No order, or the order's goal is reached.
  bool OrderIsDone() const;
  // Prepares the order (roaming list, an attack's reachability) and issues its movement.
  void CarryOutOrder();
  // The order's movement, issued again on an idle retry.
  void IssueOrderMovement();
  // The squad stands where its order wants it: the idle check leaves it be.
  bool IsHoldingPosition() const;
  // An attack on a capture point, carried out in the squad's vehicle, has brought the squad near
  // the point (within ATTACK_DISMOUNT_RANGE_FACTOR capture ranges), yet no member can take it
  // from where it is: every member sits in a vehicle, and none sits in one that captures and
  // inside the capture range (a helicopter above the capture ceiling, a turret, a car below a
  // hilltop point). Such a squad leaves its vehicle when it falls idle and goes on on foot.
  bool IsStalledInVehicleAtTarget() const;

  // ---- move segments
  void MoveTo(const Vector3& point);
  void IssueMovePathSegmentQueue(const std::vector<MovePathSegment>& segments);
  bool HasQueuedMovePathSegments() const { return !movePathSegmentQueue.empty(); }
  MovePathSegment DequeueMovePathSegment();
  void ReissueLastMoveSegment();
  // The leader's path ended: leave the vehicle when the leg says so, then the next leg.
  void OnLeaderPathDone();
  // Plans the route to the spawn point as move segments over land, water and landing zones.
  void RouteToSpawnPoint(SpawnPoint* target);

  // ---- defending and holding
  void DefendSpawn(SpawnPoint* point);
  void BlockSpawnCapture(SpawnPoint* point);
  void MoveToAndDigInToProtect(const Vector3& point);
  void DigIn();
  void DigInTowards(const Vector3& point);
  void Regroup() { shouldFollow = true; }
  void Ungroup() { shouldFollow = false; }

  // ---- vehicles
  void ReceiveSquadVehicle(Vehicle* vehicle);
  bool HasSquadVehicle() const;
  // The claim on the squad's vehicle is given up.
  void DropSquadVehicleClaim();
  // Every AI member leaves its vehicle, and the claim is given up.
  void ExitVehicle();
  // Every AI member goes to board the vehicle; members beyond its seats split off first.
  void EnterVehicle(Vehicle* vehicle);
  // Out of the vehicle, then on along the current leg on foot.
  void ContinueOnFoot();
  bool IsEnteringSquadVehicle() const;
  bool IsInTransportVehicle() const;
  bool ShouldWaitForPassengers(const Vehicle* vehicle) const;
  // The position a vehicle of the squad follows: the vehicle before it in member order, the first
  // (or an aircraft) the leader.
  Vector3 GetVehicleFollowerPosition(const Vehicle* vehicle) const;
  bool IsInVehicleFollowerRange(const Vehicle* vehicle) const;
  void LandAtPosition(const Vector3& point) {
    scriptedLanding = true;
    scriptedLandingPosition = point;
  }
  void CancelLanding() { scriptedLanding = false; }

  // ---- the player's commands to the own squad
  void PlayerOrderMoveTo(const Vector3& point);
  bool PlayerOrderEnterVehicle(Vehicle* vehicle);
  void PlayerOrderExitVehicle(Vehicle* vehicle);
  void PlayerSquadTakeOverSquadVehicle(Vehicle* vehicle);
  // The squad can travel to the point: its vehicle passes the point's filter and, on the ground,
  // the leader stands in the point's navigation area.
  bool CanReachSpawnPoint(const SpawnPoint* point) const;

  // ---- clusters
  bool CanLeadCluster() const;
  SquadCluster* CreateHostCluster();
  void JoinParentCluster(SquadCluster* cluster);
  void LeaveParentCluster();
  void DestroyHostCluster();

  // The leader's position, or the squad object's without a leader.
  Vector3 LeaderPosition() const;
  // The leader has a path to walk (a bot leader is asked directly, without a virtual call).
  bool LeaderHasPath() const;
  Vector3 LeaderVelocity() const;
  bool IsDisbanded() const { return disbanded; }
  int MemberCount() const { return static_cast<int>(members.size()); }

  // The state every step reads comes first, packed into the object's first few cache lines
  // (lines 2 to 8, after the component's own fields): a frame steps every squad and the cluster
  // pass reads every squad of a team, and with hundreds of squads the lines each one touches
  // decide whether they all stay in the core's cache.
  Ref<ActorController> leader;
  // The member lists live in the squad itself up to this many members, on the heap beyond.
  static constexpr size_t MEMBERS_HELD_INLINE = 4;
  SquadMemberList<Ref<ActorController>, MEMBERS_HELD_INLINE> members;
  SquadMemberList<Ref<AiActorController>, MEMBERS_HELD_INLINE> aiMembers;
  // Beside each member (same index), its body when that is a plain Actor, whose position and
  // velocity are the cached ones: the step then reads them without the body's virtual table.
  // Kept by AddMember and DropMember; a member whose controller now drives another body is read
  // the ordinary way.
  SquadMemberList<Ref<Actor>, MEMBERS_HELD_INLINE> plainMemberBodies;
  Ref<Vehicle> squadVehicle;
  OrderPtr order;
  Ref<Actor> attackTarget;
  // The cluster this squad hosts (owned here) and the one it travels in as a child.
  SquadCluster* hostCluster = nullptr;
  SquadCluster* parentCluster = nullptr;
  int team = -1;
  float startTime = 0.0f;
  float closestEnemySpawnPointDistance = NO_ENEMY_SPAWN_POINT_DISTANCE;
  float meanFollowerDistance = 0.0f;
  Vector3 draggedPosition;
  bool disbanded = false;
  bool isGroupedUp = false;
  bool anyMemberInTemporaryCover = false;
  bool orderCarriedOut = true;
  bool allowRequestNewOrders = true;
  bool outsideTransportVehicle = false;
  bool pickingUpPassengers = false;
  bool droppedOffPassengers = false;
  bool leavingBurningVehicle = false;
  bool isBlockingCapture = false;
  bool isInterceptingCapturer = false;
  TimedAction temporaryCoverTimer{TEMPORARY_COVER_TIME};
  TimedAction temporaryCoverBan{12.0f};
  TimedAction idleTimer{3.0f};
  TimedAction defendHoldTimer;
  TimedAction combatTimer{10.0f};
  int bonusSpeedInParentCluster = 0;
  // The rest is read when an order, a vehicle or a command asks for it.
  int number = 0;
  bool autoAssignNewOrders = true;
  bool allowAutoLeaveVehicle = true;
  Ref<SpawnPoint> lastReachedSpawnPoint;
  bool shouldFollow = true;
  FormationType formation = FormationType::Wedge;
  float formationSpacingSide = 3.0f;
  float formationSpacingDepth = 3.0f;
  std::vector<Vector2> customFormation{Vector2(0.0f, -1.0f)};
  bool isAlert = true;
  EngagementType engagement = EngagementType::FireAtWill;
  TimedAction resupplyCooldown{30.0f};
  TimedAction medipackCooldown{30.0f};
  uint8_t orderRetriesLeft = 0;
  TimedAction reblockTimer{6.0f};
  TimedAction roamLegTimer{30.0f};
  TimedAction roamLegMinTimer{0.5f};
  std::vector<Ref<SpawnPoint>> roamingList;
  int patrolWaypointIndex = 0;
  std::deque<MovePathSegment> movePathSegmentQueue;
  MovePathSegment currentMovePathSegment;
  bool hasCurrentMovePathSegment = false;
  Vector3 pickUpPosition;
  TimedAction leaveBurningVehicleTimer;
  bool scriptedLanding = false;
  Vector3 scriptedLandingPosition;
  // A member's path registered a smoke screen for the squad's advance.
  bool smokeTargetSet = false;

  void OnDestroy() override;

 private:
  void Dissolve();
  void ReleaseOrder();
  // The first member leads again after the old leader left.
  void OnLeaderChanged();
  // The last three steps of the update, given the leader's position.
  void UpdateGrouping(const Vector3& leaderPosition);
  void UpdateDraggedPosition(const Vector3& leaderPosition);
  void UpdateClosestEnemySpawnPointDistance(const Vector3& leaderPosition);
  // Order execution (squad_orders.cpp).
  void UpdateOrderProgress();
  void OnIdle();
  void UpdateDefend();
  bool InterceptCapturers(SpawnPoint* point);
  void StartRoamLeg();
  void IssueMovePathSegment(const MovePathSegment& segment);
  void UpdateVehicle();
  void StartPickUp(const Vector3& position);
  AiActorController* FirstAiMember() const;
  // The leader when it is one of the AI members, matched by reference (without reading it).
  AiActorController* AiLeader() const;
  // A member's body, `body` being members[index]'s actor, when it is the plain Actor listed
  // beside it: its Position() and Velocity() are then the cached ones. Else null.
  const Actor* PlainBody(size_t index, const Ref<Actor>& body) const;
  // The member's body sits in one of the vehicle's seats (a null body sits nowhere). The body's
  // own seat is matched by reference slot against the vehicle's list, without reading the seats.
  static bool SeatsBody(const Vehicle* vehicle, const Ref<Actor>& body);
  // The position and velocity of a member's body, `body` being members[index]'s actor.
  Vector3 MemberPosition(size_t index, const Ref<Actor>& body) const;
  Vector3 MemberVelocity(size_t index, const Ref<Actor>& body) const;
  // The index of the leader in members, or members.size() when it is not listed.
  size_t LeaderIndex() const;
};

}  // namespace fp
