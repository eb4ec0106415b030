#pragma once
// The bots' controller: the brain of every bot soldier. It answers the actor's questions each
// frame (facing, trigger, stance ...), turns its aim with damping once per frame, and thinks in
// seven step routines that the registry's AI tick resumes about every 0.2 s: block sensor,
// vehicle, movement and squad, target selection, combat, tracking and look-around. A step that
// throws is logged and the other routines (and later ticks) go on.
#include <array>
#include <functional>
#include <vector>

#include "actors/actor_controller_defaults.h"
#include "ai/cover_point.h"
#include "ai/squad.h"
#include "core/timed_action.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"
#include "engine/math/random.h"
#include "engine/nav/nav_graph.h"
#include "engine/object/reflect.h"
#include "engine/runtime/routine.h"
#include "weapons/weapon_configuration.h"

namespace fp {

class Ladder;
class Seat;
class Seeker;
class Vehicle;
class Weapon;
struct LoadoutPickStrategyRef;
struct NavPath;

class AiActorController : public ActorControllerDefaults {
 public:
  enum class FocusType { Infantry = 0, Vehicle = 1, HugeVehicle = 2 };
  enum class EvaluatedWeaponEffectiveness { No = 0, StandardRangePenalty = 1, PreferredRangePenalty = 2, Standard = 3, Preferred = 4 };
  // The step routines, in the order they are created and stepped.
  enum class StepRoutine { BlockSensor = 0, Vehicle, MovementAndSquad, TargetSelection, Combat, Tracking, LookAround };
  static constexpr int STEP_ROUTINE_COUNT = 7;

  static constexpr float SIGHT_FOV_DOT = 0.65f;
  static constexpr float LOOK_TOWARDS_TARGET_DAMP = 0.005f;
  static constexpr float LOOK_TOWARDS_TARGET_MAX_DEGREES_PER_SECOND = 5.0f;
  static constexpr float SPAWN_FOCUS_RANGE = 20.0f;
  static constexpr float AMMO_BOX_PLAYER_RANGE = 10.0f;
  static constexpr float AMMO_BOX_LOOK_RANGE = 15.0f;
  static constexpr float HOLD_FIRE_WHILE_ACQUIRING_RANGE = 30.0f;
  static constexpr int FRIENDLY_FIRE_RAY_MASK = 5376;

  // One difficulty's tunables.
  struct AiParameters {
    float REACTION_TIME;
    float LEAD_SWAY_MAGNITUDE;
    float LEAD_NOISE_MAGNITUDE;
    float ACQUIRE_TARGET_OFFSET_PER_METER;
    float ACQUIRE_TARGET_DEPTH_EXTRA_OFFSET_PER_METER;
    float ACQUIRE_TARGET_DURATION_BASE;
    float ACQUIRE_TARGET_DURATION_PER_METER;
    float AIM_BASE_SWAY;
    float HALT_LONG_RANGE_ENGAGEMENT_RANGE;
    float AIM_SWING_PARACHUTING;
    float VISIBILITY_MULTIPLIER;
    float FOCUS_DISTANCE_GAIN_INFANTRY;
    float FOCUS_DISTANCE_GAIN_VEHICLES;
    float FOCUS_DISTANCE_GAIN_HUGE_VEHICLES;
    float AI_FIRE_RECTANGLE_BOUND;
    float TAKING_FIRE_REACTION_TIME;
    float MISSILE_LAUNCH_COUNTERMEASURE_TIME_MIN;
    float MISSILE_LAUNCH_COUNTERMEASURE_TIME_MAX;
    float RECOIL_MULTIPLIER;
    float LEAVE_BURNING_VEHICLE_TIME_MULTIPLIER;
    float ALERT_SQUAD_TIME;
  };
  using Parameters = AiParameters;
  static const AiParameters PRESET_0, PRESET_1, PRESET_2;
  // The set in force; difficulty 1 until the options choose another.
  static inline AiParameters PARAMETERS = {0.4f, 0.15f, 0.08f, 0.06f, 0.5f, 1.5f, 0.01f, 0.004f, 80, 8, 2, 80, 300, 2000, 1.5f, 0.25f, 1, 3, 0.8f, 1.1f, 2};
  static inline AiParameters preset0, preset1, preset2;
  // The difficulty last loaded (1 until the options load one).
  static inline int loadedDifficulty = 1;
  // Writes the three presets and makes difficulty 1 the active set.
  static void SetupParameters();
  // 0 and 1 pick their preset, any other value the hardest one.
  static void LoadParameters(int difficulty);

  // A detection range that grows towards its maximum while nothing is spotted.
  struct FocusDistance {
    float max = 1000.0f;
    float offset = 50.0f;
    float gain = 80.0f;
    float range = 0.0f;
    void AutoGain(float dt) { range = range + gain * dt > max ? max : range + gain * dt; }
    void UpdateTargetDistance(float distance) { range = offset + distance; }
    template <class V>
    void Reflect(V& v) {
      v("max", max);
      v("offset", offset);
      v("gain", gain);
      v("range", range);
    }
  };

  // Script-settable behaviour switches of one bot.
  struct Modifier {
    float meleeChargeRange = 30.0f;
    bool canSprint = true;
    bool ignoreFovCheck = false;
    bool dieOnMovementFail = false;
    bool alwaysChargeTarget = false;
    bool showKillMessage = true;
    bool canJoinPlayerSquad = true;
    float maxDetectionDistance = 1000.0f;
    float vehicleTopSpeedMultiplier = 1.0f;
    float aquireTargetAimOffsetMultiplier = 1.0f;
    template <class V>
    void Reflect(V& v) {
      v("meleeChargeRange", meleeChargeRange);
      v("canSprint", canSprint);
      v("ignoreFovCheck", ignoreFovCheck);
      v("dieOnMovementFail", dieOnMovementFail);
      v("alwaysChargeTarget", alwaysChargeTarget);
      v("showKillMessage", showKillMessage);
      v("canJoinPlayerSquad", canJoinPlayerSquad);
      v("maxDetectionDistance", maxDetectionDistance);
      v("vehicleTopSpeedMultiplier", vehicleTopSpeedMultiplier);
      v("aquireTargetAimOffsetMultiplier", aquireTargetAimOffsetMultiplier);
    }
  };

  // Which loadout the bot asks for.
  enum class LoadoutType { Normal = 0, Stealth, AntiArmor, Repair, ResupplyAmmo, ResupplyHealth, SmokeScreen };
  enum class LoadoutDistance { Short = 0, Mid, Far, Any, Auto };
  struct LoadoutPickStrategy {
    LoadoutType type = LoadoutType::Normal;
    LoadoutDistance distance = LoadoutDistance::Any;
  };
  // The strategy the second gear is picked with, given the first gear's loadout type.
  static LoadoutPickStrategy SecondGearStrategy(const LoadoutPickStrategy& strategy, LoadoutType firstGearType,
                                                RandomGenerator& random);

  AiActorController();

  // What the squad's step reads of every member each frame, declared first so it shares the
  // actor reference's cache line (the base class starts that reference on a line of its own): a
  // frame of hundreds of squads then touches one line per bot for all of them. The charge timer
  // is read only while the bot takes fire and comes last, where only its last bytes may spill.
  TimedAction temporaryCoverAction{2.5f};
  TimedAction takingFireAction{3.0f};
  TimedAction justFiredAction{1.5f};
  bool hasPath = false;
  TimedAction meleeChargeAction{10.0f};

  template <class V>
  void Reflect(V& v) {
    v("actor", actor);
    v("eyeTransform", eyeTransform);
    v("weaponParent", weaponParent);
    v("slowTargetDetection", slowTargetDetection);
    v("detectionSpeed", detectionSpeed);
    v("infantryFocusDistance", infantryFocusDistance);
    v("vehicleFocusDistance", vehicleFocusDistance);
    v("hugeVehicleFocusDistance", hugeVehicleFocusDistance);
    v("modifier", modifier);
  }

  void Awake() override;
  void Update() override;
  // Labels over the bot's head while the registry's debug flag is set.
  void OnGUI() override;

  // ---- life cycle
  // One step of each step routine, in order (the registry's AI tick calls it).
  virtual void TickAiCoroutines();
  // Step routine 3's body: sprint decision, temporary cover or sidestep, squad following, the
  // walk to a target vehicle.
  void MovementStep();
  // Step routine 7's body: a new idle gaze when the bot is free to look around.
  void LookAroundStep();
  void SpawnAt(const Vector3& position, const Quaternion& rotation) override;
  void Die(Actor* killer) override;
  bool HasStepRoutines() const { return steps_.count > 0; }

  // ---- perception and targets
  bool CanSeeActorFOV(const Actor* other) const;
  bool CanSeePointFOV(const Vector3& point) const;
  // The spotting roll at the registry's score distance.
  bool CanSeeActorFog(const Actor* other, float distance);
  float GetFocusRange(FocusType type) const { return FocusDistanceFor(type).range; }
  const FocusDistance& FocusDistanceFor(FocusType type) const;
  // On foot infantry; seated, the vehicle's kind (huge or not).
  static FocusType FocusTypeOf(const Actor* other);
  // Over the personal weapons, or the seat's when the seat allows no personal weapons.
  EvaluatedWeaponEffectiveness GetEffectivenessAgainst(const Actor* other) const;
  // The best evaluation over the non-empty entries (No for none).
  EvaluatedWeaponEffectiveness GetMaxEffectiveness(const std::vector<Ref<Weapon>>& weapons, const Actor* other) const;
  EvaluatedWeaponEffectiveness EvaluateWeaponAgainst(const Weapon* weapon, const Actor* other) const;
  bool HasEffectiveWeaponAgainst(const Actor* other) const;
  static EvaluatedWeaponEffectiveness BaseToEvaluatedEffectiveness(WeaponEffectiveness base, float rangeRatio);
  bool OnlyAllowPreferredOrHighPriorityTargets() const { return !onlyPreferredTargetsAction.TrueDone(); }
  bool HasTarget() const;
  bool HasSpottedTarget() override { return !slowTargetDetection && HasTarget(); }
  Actor* GetTarget() override { return target.get(); }
  void SetTarget(Actor* other);
  void DropTarget();
  void ActivateSlowTargetDetection(float speed);
  void DeactivateSlowTargetDetection() { slowTargetDetection = false; }
  // The registry's distance between this bot and another actor (a plain distance for pairs
  // the team tables do not hold).
  float DistanceTo(const Actor* other) const;

  // ---- combat
  void StartAcquireTarget(float scale);
  Vector3 AimPoint() const;
  Vector3 AimLead() const;
  float AimSwing() const;
  bool TriggerPulse() const;
  void SwitchToBestWeaponAgainst(const Actor* other);
  void SwitchToFirstUsableWeapon();
  // Draws the first weapon that can repair; logs when there is none.
  void SwitchToRepairWeapon();
  // Takes the vehicle as the one to repair and walks to a random spot on the ground circle of
  // its coarse radius.
  void Repair(Vehicle* vehicle);
  // Repairing: the squad's order is a repair, no temporary cover, and within 2 m of the vehicle's
  // coarse radius.
  bool IsRepairing() const;
  // The squad let its order go: what the bot did for it stops.
  void CancelOrder() { repairVehicle.reset(); }
  Ref<Vehicle> repairVehicle;
  bool IsDeployingSmoke() const { return !smokeDeployAction.TrueDone(); }
  bool JustFired() const { return !justFiredAction.TrueDone(); }
  // Whether the active weapon should give way to a better one against the target, with the
  // target `distance` away.
  bool ShouldReconsiderActiveWeapon(float distance) const;

  // ---- the actor's questions
  Vector3 FacingDirection() override { return swayedFacing; }
  Vector3 Velocity() override;
  bool IsMoving() override {
    return scriptedWalk.active ? scriptedWalk.velocity.sqrMagnitude() > 0.0f : hasPath && holdPositionAction.TrueDone();
  }
  bool Fire() override { return fire && !sprinting; }
  bool ProjectToGround() override { return true; }
  float Lean() override { return lean; }
  bool Crouch() override;
  bool Prone() override;
  bool Reload() override;
  bool DeployParachute() override { return true; }
  bool IsSprinting() override { return sprinting; }
  bool UseSprintingAnimation() override { return sprinting && moveSpeed > 5.0f; }
  bool IdlePose() override { return !alert; }
  SpawnPoint* SelectedSpawnPoint() override;
  Transform* WeaponParent() override { return weaponParent.get(); }
  Transform* TpWeaponParent() override { return weaponParent.get(); }
  void EndLadder(const Vector3& position, const Quaternion& rotation) override;
  void EndRagdoll() override;
  void ApplyRecoil(const Vector3& recoil) override;
  void StartClimbingSlope() override { moveSpeed = 0.5f; }
  void Move(const Vector3& delta) override;
  bool IsMovementEnabled() override { return false; }
  void LookAt(const Vector3& point) override;
  // Final, so the squad's per-frame scan of its bots calls it directly instead of reading each
  // bot's virtual table first.
  bool IsTakingFire() final { return !takingFireAction.TrueDone() && !IsCharging(); }
  bool IsAlert() override { return alert; }
  // Final for the same reason: the squad step asks its bot leader directly.
  bool HasPath() final { return hasPath; }
  Vector3 PathEndPoint() override { return lastGotoPoint; }
  Vector3 SwimInput() override;
  Vector2 ParachuteInput() override;
  float LadderInput() override;
  void OnCancelParachute() override;
  bool CurrentWaypoint(Vector3& point) override {
    point = currentWaypoint;
    return hasPath && !scriptedWalk.active;
  }
  void MarkReachedWaypoint() override { waypointReachedMark = true; }
  void ReceivedDamage(bool friendlyFire, float healthDamage, float balanceDamage, const Vector3& point,
                      const Vector3& direction, const Vector3& impactForce) override;
  void OnVehicleWasDamaged(Actor* source, float damage) override;
  bool UseEyeMuzzle() override { return (inCover || IsInTemporaryCover()) && !hasPath; }

  // ---- a scripted walk: while `active`, a level's scripted path moves the body (the velocity),
  // says where it looks while no target is spotted and how it stands; the bot's own path waits
  // and it fights as usual.
  struct ScriptedWalk {
    bool active = false;
    Vector3 velocity;
    Vector3 lookAtPoint;
    ActorStance stance = ActorStance::Stand;
  };
  ScriptedWalk scriptedWalk;

  // ---- movement along paths
  // A ladder the path climbs: got on when the walk reaches `enterWaypoint` + 1.
  struct LadderStep {
    Ref<Ladder> ladder;
    bool goUp = false;
    int enterWaypoint = 0;
  };
  // Sees a finished path first; false discards it.
  using DelVerifyPath = std::function<bool(const NavPath&)>;
  static constexpr float UNALERT_WALK_SPEED = 1.0f;
  static constexpr float NORMAL_WALK_SPEED = 3.2f;
  static constexpr float SPRINT_SPEED = 5.5f;
  static constexpr float BONUS_SPRINT_SPEED = 7.0f;
  static constexpr float SWIM_SPEED = 4.5f;
  static constexpr float CAREFUL_WALK_SPEED = 1.5f;
  static constexpr float ENGAGING_WALK_SPEED = 2.0f;
  static constexpr float NO_PATH_SPEED = 0.5f;
  static constexpr float WAYPOINT_COMPLETE_DISTANCE = 0.2f;
  static constexpr float WAYPOINT_COMPLETE_DISTANCE_VEHICLE = 2.5f;
  static constexpr float WAYPOINT_COMPLETE_DISTANCE_VEHICLE_AQUATIC = 5.0f;
  // A new destination this close to the current path's end keeps the path.
  static constexpr float KEEP_PATH_DISTANCE = 2.0f;
  // Turns sharper than this (dot of the two legs below it) get the corner test.
  static constexpr float CORNER_TEST_DOT = 0.95f;
  static constexpr int CORNER_RAY_MASK = 0x800001;
  static constexpr int PARACHUTE_GROUND_MASK = 2232321;
  // Follow-path updates allowed back to back before the pacing timer counts.
  static constexpr int FREE_FOLLOW_UPDATES = 3;
  static constexpr float FOLLOW_REPATH_DISTANCE = 3.0f;
  static constexpr float FOLLOW_SPRINT_DISTANCE = 7.0f;
  static constexpr float ENGAGING_RANGE = 50.0f;
  static constexpr float ALTERNATIVE_PATH_PENALTY = 30000;
  static constexpr float ANTI_STUCK_MEMORY = 30.0f;

  // Paths to a point; every variant ends in StartPath. Without force nothing happens while the
  // default movement is overridden.
  void Goto(const Vector3& point, bool force = false);
  void GotoAppendNodes(const Vector3& point, const std::vector<Vector3>& nodes, bool force = false);
  // A squad's leg: on the leg's graph when it forces one, else the bot's own, with its nodes.
  void Goto(const Squad::MovePathSegment& segment, bool force = false);
  // A one-point path at once, no search.
  void GotoDirect(const Vector3& point, bool force = false);
  void GotoCheckCachedTargetNode(const Vector3& point, bool force = false);
  void GotoAndEnterVehicle(Vehicle* vehicle, bool force = false);
  void LeaveVehicle(bool force = false);
  void CancelPath(bool force = false);
  void Repath();
  void FleeFrom(const Vector3& point);
  void OverrideDefaultMovement() { isDefaultMovementOverridden = true; }
  void ReleaseDefaultMovementOverride() { isDefaultMovementOverridden = false; }
  void SetGotoVerifyPathDelegate(DelVerifyPath verify) { verifyPathDelegate = std::move(verify); }
  void EnableAlternativePathPenalty();
  // 0 infantry, 1 vehicle, 2 boat.
  int GetPathfindingGraphType() const;
  // The seeker's answer.
  void OnPathComplete(const NavPath& path);
  // Takes a found path as the bot's (steps after the error check); `alternative` tells whether
  // the bot takes alternative paths (smoke arming and path marks).
  void AcceptPath(const NavPath& path, bool alternative);
  bool UsesAlternativePaths() const;
  void HoldPosition(float seconds) { holdPositionAction.StartLifetime(seconds); }
  bool IsPatrolingBase() const { return false; }
  bool AllowCombatOverrideMovement() const;
  void DisableAutoLookAround(float seconds) { noAutoLookAction.StartLifetime(seconds); }
  void FreezeFacingDirection() { facingFrozen = true; }
  // Vehicle anti-stuck marks: the third within 30 s marks the vehicle stuck.
  void PushAntiStuckEvent();
  void PopAntiStuckEvent();
  bool PlayerIsApproaching() const;
  // The waypoint direction (advances the path when the current point is reached).
  Vector3 WaypointDirection();
  float ArrivalRadius() const;
  // The per-frame target speed and the smoothing towards it.
  float TargetMoveSpeed();
  void UpdateMovementSpeed(float dt);
  bool SprintDecision();
  bool FollowTest() const;
  // The squad-follow path update, paced: three free updates, then one per followCheckAction.
  void FollowUpdate();
  Vector3 FollowSlot() const;
  void UpdatePathLookPoint();
  bool IsCharging() const { return !meleeChargeAction.TrueDone(); }
  bool IsDodging() const { return !dodgeAction.TrueDone(); }
  bool HeadingForVehicle() const { return targetVehicle.rawSlot() && targetVehicle.rawSlot()->ptr; }

  std::vector<Vector3> waypoints;
  int waypointIndex = 0;
  int pathNodeCount = 0;
  std::vector<LadderStep> ladderSteps;
  Vector3 lastWaypoint, currentWaypoint, futureWaypoint;
  bool hasFutureWaypoint = false;
  std::vector<Vector3> appendedNodes;
  NavNodeRef cachedTargetNode;
  bool waitingForPath = false;
  DelVerifyPath verifyPathDelegate;
  bool isDefaultMovementOverridden = false;
  Vector3 pathLookPoint;
  bool leanAtCorner = false;
  bool cornerBlocked = false;
  float cornerSide = 0.0f;
  float distanceToWaypoint = 0.0f;
  bool waypointReachedMark = false;
  bool followingSquad = false;
  int followCheckCount = 0;
  // Follow paths may not end on an under-water node (set per follow update).
  bool rejectUnderwaterEnd = false;
  Vector3 parachuteLandPosition;
  bool hasParachuteLandPosition = false;
  Ref<Vehicle> targetVehicle;
  Ref<Seeker> seeker;

  // ---- driving and flying: the vehicle step routine, seat set-up and the control laws that
  // turn the path (or the flight waypoint and the target) into the vehicle's input
  enum class FlightManeuver { Break = 0, GunsDefense = 1, SpiralUp = 2, SpiralDown = 3, Immelmann = 4 };
  static constexpr int FLIGHT_MANEUVER_COUNT = 5;
  static constexpr float UNALERT_DRIVE_SPEED = 4.0f;
  static constexpr float DEFAULT_VEHICLE_TOP_SPEED = 15.0f;
  // A driven vehicle that moved less than this within STUCK_TIME counts as stuck.
  static constexpr float STUCK_MOVE_DISTANCE = 0.4f;
  static constexpr float STUCK_TIME = 1.5f;
  // A bot boards its target vehicle within the vehicle's pathingRadius plus this.
  static constexpr float BOARD_RANGE_EXTRA = 4.0f;
  static constexpr int BLOCK_SENSOR_MASK = 256;
  static constexpr int BLOCK_SENSOR_SLOTS = 128;
  // The block volume reaches as far ahead as the vehicle goes in this time.
  static constexpr float BLOCK_SENSOR_TIME = 1.0f;
  // Traversable tag sets: all, all but the tag non-amphibious cars avoid (3), all but deep water (2).
  static constexpr int ALL_TAGS = -1;
  static constexpr int CAR_TAGS = -9;
  static constexpr int SHALLOW_TAGS = -5;
  static constexpr float HELICOPTER_TARGET_FLIGHT_HEIGHT_MIN = 40.0f;
  static constexpr float HELICOPTER_TARGET_FLIGHT_HEIGHT_MAX = 80.0f;
  static constexpr float PLANE_TARGET_FLIGHT_HEIGHT_MIN = 130.0f;
  static constexpr float PLANE_TARGET_FLIGHT_HEIGHT_MAX = 300.0f;
  static constexpr int AIRCRAFT_HEIGHT_CHECK_RAY_LAYER_MASK = 4194305;
  // Below this height over the ground ahead an attack run is given up.
  static constexpr float ATTACK_RUN_MIN_ALTITUDE = 15.0f;
  static constexpr float HELICOPTER_ATTACK_RANGE = 300.0f;
  static constexpr float PLANE_ATTACK_MIN_DISTANCE = 80.0f;
  static constexpr float COLLISION_AVOID_DISTANCE = 30.0f;

  void StartSeated(Seat* seat) override;
  void EndSeated(Seat* seat, const Vector3& exitPosition, const Quaternion& exitRotation, bool forced) override;
  Vector2 CarInput() override { return carInput; }
  Vector2 BoatInput() override { return carInput; }
  Vector4 HelicopterInput() override { return flightInput; }
  Vector4 AirplaneInput() override { return flightInput; }
  bool ForceStopVehicle() override { return !forceStopAction.TrueDone(); }
  bool Countermeasures() override;
  bool IsReadyToPickUpPassengers() override;
  // Fresh inputs from the path, the flight waypoint and the target (the per-frame update stores
  // the one that fits the driven vehicle).
  Vector2 GenerateCarInput();
  Vector2 GenerateBoatInput();
  Vector4 GenerateHelicopterInput();
  Vector4 GenerateAirplaneInput();
  // Step routine 2's body: countermeasure timing, speed zones, capsize and stuck checks, the
  // stuck manoeuvre, attack-run timers and boarding the target vehicle.
  void VehicleStep();
  // Step routine 1's body: a friendly soldier in the vehicle's block volume.
  void BlockSensorStep();
  // The per-frame input of the driven vehicle, from the law that fits it.
  void UpdateVehicleInput();
  // The steer point along the current path leg (advances reached waypoints).
  Vector3 PathLookAheadPoint(float minLookAhead, float speedFactor, float driftFactor);
  // The point the speed is chosen for: past the current waypoint along the next leg.
  Vector3 SpeedLookAheadPoint(float minDistance, float speedFactor) const;
  void UpdateSpeedZoneMultiplier();
  void UpdateAttackRunTimers();
  void StartManeuver();
  // The vehicle of the bot's seat, or none.
  Vehicle* SeatedVehicle() const;
  // The flight waypoint, or none: aircraft drivers fly to it instead of searching paths.
  void SetFlightWaypoint(const Vector3& point) {
    flightWaypoint = point;
    hasFlightWaypoint = true;
  }

  bool isBoatDriver = false;
  bool isAircraftDriver = false;
  Vector2 carInput;
  Vector4 flightInput;
  TimedAction forceStopAction{1.0f};
  bool reversing = false;
  TimedAction reverseAction{1.8f};
  bool waitForPlayer = false;
  bool canTurnTowardsWaypoint = true;
  float speedZoneMultiplier = 1.0f;
  // The radius the searcher keeps paths away from walls by, switched on for vehicles with a
  // pathing radius.
  bool pathRadiusModifierEnabled = false;
  float pathRadiusModifierRadius = 0.0f;
  TimedAction countermeasureDelayAction{1.0f};
  // The vehicle step routine's own state: the recorded position and time of the last movement,
  // and the stuck manoeuvre's half (0 none, 1 reversing, 2 driving on).
  Vector3 stuckCheckPosition;
  float stuckCheckTime = 0.0f;
  int stuckManeuverPhase = 0;
  bool vehicleRoutineStarted = false;
  // Flight.
  float targetFlightHeight = 0.0f;
  Vector3 flightWaypoint;
  bool hasFlightWaypoint = false;
  TimedAction attackRunAction{4.0f};
  TimedAction attackCooldownAction{8.0f};
  TimedAction liftOffAction{2.0f};
  bool touchedDown = false;
  TimedAction takeOffAction{9.0f};
  TimedAction extendReloadAction{3.0f};
  float planeSteeringGain = 1.0f;
  float turnBackDistance = 300.0f;
  float collisionPredictionTime = 2.0f;
  TimedAction collisionAvoidAction{2.0f};
  FlightManeuver maneuver = FlightManeuver::Break;
  TimedAction maneuverAction{8.0f};
  TimedAction maneuverCooldownAction{30.0f};
  float maneuverSeed = 0.0f;

  // ---- cover, reactions and alert
  static constexpr float VEHICLE_DAMAGE_FACE_SOURCE_THRESHOLD = 400.0f;
  static constexpr float DAMAGE_THROWS_AIM = 20.0f;
  static constexpr float DAMAGED_ACQUIRE_SCALE = 0.4f;
  static constexpr float DODGE_RANGE = 30.0f;
  static constexpr float TEMPORARY_COVER_LEADER_RANGE = 30.0f;
  bool FindCover() override;
  bool EnterCover(CoverPoint* point) override;
  bool FindCoverAtPoint(const Vector3& point) override;
  bool FindCoverAwayFrom(const Vector3& point) override;
  bool FindCoverTowards(const Vector3& point) override;
  void LeaveCover() override;
  bool HasCover() const { return static_cast<bool>(cover); }
  bool InCover() const { return inCover; }
  bool IsMovingToCover() const { return cover && !inCover; }
  bool IsInTemporaryCover() const { return !temporaryCoverAction.TrueDone(); }
  // Told that fire comes from along `direction` (it points towards the shooter).
  void MarkTakingFireFrom(const Vector3& direction) {
    takingFireDirection = direction;
    takingFireAction.Start();
  }
  // Temporary cover in a close-quarters cell, else a sidestep from a near target.
  void TemporaryCoverOrDodge();
  void TakeTemporaryCoverAgainstPoint(const Vector3& point);
  void TakeTemporaryCoverAgainstDirection(const Vector3& direction);
  void Dodge();
  virtual void SetAlert();
  void SetNotAlert(bool calm);
  void CancelAlertSquad();
  bool AlertSquadRoutineRunning() const { return static_cast<bool>(alertSquadRoutine); }
  RoutineHandle alertSquadRoutine;
  // Makes the bot run from a coming blast and, still close after `time`, throw itself down.
  virtual void FleeAndDiveFrom(const Vector3& point, float time, float radius);
  // Turns the bot's whole aim to look along `direction` at once.
  void FaceAlong(const Vector3& direction);

  // ---- aim and facing
  // The line of notes that the frame's first step reads (see NoteMuzzleLines).
  void PrefetchFrameNotes() const override { detail::PrefetchRange(&muzzleLines_, &muzzleLines_ + 1); }
  Quaternion aimRotation = Quaternion::identity();
  Vector3 targetFacing = Vector3::forward();
  Vector3 swayedFacing = Vector3::forward();
  float swayPhase = 0.0f;
  float lean = 0.0f;
  bool facingFrozen = false;
  Ref<Transform> eyeTransform;
  Ref<Transform> weaponParent;

  // Squads: the bot's squad, and a squad of its own (it leaves the old one first). Moving to
  // another squad leaves the old one and cover first; the new squad then adds the bot.
  Squad* GetSquad() override;
  void ChangeToSquad(Squad* newSquad) override;
  // Told by the squad that added it: the bot leads when it is the first member.
  void OnAssignedToSquad(Squad* newSquad) override;
  void OnDroppedFromSquad() override;
  void CreateRougeSquad();
  bool IsOnPlayerSquad() override { return squad && squad->HasPlayerLeader(); }
  Ref<Squad> squad;

  // ---- target
  Ref<Actor> target, previousTarget;
  float targetDistance = 0.0f;
  EvaluatedWeaponEffectiveness targetEffectiveness = EvaluatedWeaponEffectiveness::No;
  Vector3 lastSeenTargetPosition, lastSeenTargetVelocity;
  bool hasClearShot = false;
  Vector3 acquireAimOffset;
  bool slowTargetDetection = false;
  float detectionSpeed = 1.0f;
  float targetDetectionProgress = 0.0f;
  FocusDistance infantryFocusDistance{1000.0f, 50.0f, 80.0f, 0.0f};
  FocusDistance vehicleFocusDistance{3000.0f, 300.0f, 300.0f, 0.0f};
  FocusDistance hugeVehicleFocusDistance{10000.0f, 2000.0f, 2000.0f, 0.0f};

  // ---- movement
  Vector3 lastGotoPoint;
  float moveSpeed = 0.0f;
  bool sprinting = false;
  bool blockerAhead = false;
  Vector3 blockerPosition;
  int stuckCount = 0;
  bool useBoatGraph = false;
  bool inCqcCell = false;
  bool nearAttackTarget = false;

  // ---- squad, cover, reactions, vehicles
  bool isSquadLeader = false;
  // The bot's place in its squad's member list (0 leads), its formation slot.
  int squadMemberIndex = 0;
  bool leaderDodged = false;
  Ref<CoverPoint> cover;
  bool inCover = false;
  Vector3 takingFireDirection;
  bool diving = false;
  float diveRange = 0.0f;
  Vector3 diveSource;
  bool alert = true;
  bool stayCalm = false;
  bool seated = false;
  bool driving = false;

  // ---- weapons
  bool fire = false;
  bool fireToggle = false;
  // Handed to the loadout script event at each spawn.
  const LoadoutPickStrategyRef* loadoutStrategy = nullptr;
  LoadoutPickStrategy pickStrategy;
  // The strategy a game mode's wave chose: kept by the bot, handed out through loadoutStrategy and
  // mirrored into pickStrategy.
  void SetLoadoutStrategy(const LoadoutPickStrategyRef& strategy);
  std::shared_ptr<const LoadoutPickStrategyRef> assignedLoadoutStrategy;
  Vector3 smokeTargetPoint;
  Modifier modifier;
  // The bot's own random stream (sight rolls, aim offsets, timers); tests seed it.
  RandomGenerator random;

  TimedAction acquireTargetAction{1.0f};
  TimedAction holdPositionAction{1.0f};
  TimedAction dodgeAction{1.0f};
  TimedAction stayInCoverAction{3.0f};
  TimedAction sprintToCoverAction{1.0f};
  TimedAction recentlySpottedAction{5.0f};
  TimedAction engagementLullAction{4.0f};
  TimedAction pathCancelledAction{3.0f};
  TimedAction fireBurstAction{1.0f};
  TimedAction noAutoLookAction{1.0f};
  TimedAction smokeDeployAction{2.0f};
  TimedAction onlyPreferredTargetsAction{2.0f};
  TimedAction keepTargetAction{8.0f};
  TimedAction recentlyEngagedAction{4.0f};
  TimedAction diveAction{1.0f};
  TimedAction followCheckAction{0.4f};
  TimedAction bombDropAction{2.0f};
  TimedAction targetRefreshAction{30.0f};
  // The second timer started with a sprint to cover.
  TimedAction sprintToCoverExtraAction{3.0f};

  // AI ticks received (the registry's rotation is checked against it).
  int aiTicks = 0;

 protected:
  // The body of one step routine for one AI tick.
  virtual void RunStep(StepRoutine which);
  void TargetSelectionStep();
  void CombatStep();
  void TrackingStep();

 private:
  void StartStepRoutines();
  Vector3 OwnPosition() const;
  Vector3 OwnCenter() const;
  Weapon* ActiveWeapon() const;
  Vector3 MuzzlePosition() const;
  bool IsCommittedTarget(const Actor* other, EvaluatedWeaponEffectiveness e) const;
  void RefreshClearShot();
  void UpdateTargetFacing(float t);
  void UpdateSlowDetection(float dt);
  bool AmmoBoxCase();
  bool AimTest();
  void SwitchToSlot(int slot);

  // The step routines of a living bot: each one waits its first ticks out, then runs its step on
  // every tick. A tick reads them afresh before each step, so a step that ends them (death) or
  // starts them anew (a spawn) is followed by what it left. They belong to one living controller:
  // a copy (a template's clone) starts without any.
  struct StepRoutines {
    std::array<uint8_t, STEP_ROUTINE_COUNT> waits{};  // ticks each still waits before its first step
    int count = 0;                                    // 0 while the bot has none
    StepRoutines() = default;
    StepRoutines(const StepRoutines&) {}
    StepRoutines& operator=(const StepRoutines&) { return *this; }
  };
  StepRoutines steps_;
  bool combatStarted_ = false;
  bool firedLastStep_ = false;
  bool bombHold_ = false;
  void StartPath(const Vector3& point, const std::vector<Vector3>& appended, int graphType, bool force);
  void AdvanceWaypoint();
  void StartWaypoint(const Vector3& from, const Vector3& to);
  void PathDone();
  void LadderFrame();
  void ResetAlternativePathPenalty();
  Routine AlertSquadAfter(float seconds);
  Routine VehicleDamageReaction(Ref<Actor> source);

  // The facing reads the weapon and the muzzle's position late in the frame, through lines that
  // each wait on memory: the weapon's (the muzzles, the rounds, the aim swing, the projectile's
  // speed), the muzzle handle's and the muzzle's pose. A read notes them; the next frame asks for
  // them as it starts, so that they arrive while the frame's other work runs (asking is harmless
  // when they are stale: nothing is read through them). The notes fill lines of their own, which
  // the soldier's frame asks for (PrefetchFrameNotes).
  void NoteMuzzleLines(const Weapon* weapon, const Transform* muzzle) const;
  void PrefetchMuzzleLines() const;
  struct alignas(64) MuzzleLines {
    std::array<const void*, 8> lines{};
    const void* pose = nullptr;  // the muzzle transform's address
  };
  mutable MuzzleLines muzzleLines_;
};

}  // namespace fp
