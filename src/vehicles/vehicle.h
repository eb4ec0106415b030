#pragma once
// A vehicle (or a mounted turret, with isTurret set). It holds its ordered seats (seat 0 is the
// driver's), its health, the engine sound record, the squad claim and the seat reservations, the
// hints the AI reads and the motion state that drive models, cameras and the AI read. Occupants
// come and go through Seat, which reports here; the owner team is the latest occupant's and -1
// while the vehicle is empty (an empty vehicle admits any team). An empty vehicle slowly wears
// out ("AutoDamage"), and a vehicle whose position turns infinite or not-a-number is put back at
// its last safe position and ends dead and frozen.
//
// Damage: hits of a class below armorDamagedBy do nothing; at zero health the vehicle burns for
// what is left of burnTime (three repairs put the fire out) or dies at once. Death throws the
// occupants out and hurts them, swaps the intact parts for the wreck's, explodes EXPLOSION_DELAY
// later ("Explode") and, unless a turret, removes the wreck CLEANUP_TIME later ("Cleanup"). A
// vehicle allowed to be repaired after death comes back at half health: its pending explosion
// and removal are cancelled and it joins the registry again.
#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "actors/armor_rating.h"
#include "actors/actor_stance.h"
#include "core/timed_action.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/physics/physics_types.h"
#include "vehicles/vehicle_engine.h"

namespace fp {

class Actor;
class Animator;
class AudioSource;
class CarWheel;
class Collider;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Seat;
class Texture;
class SpawnPoint;
class Squad;
class TargetSeekingMissile;
class SquadOrderPoint;
class VehicleSpawner;

class Vehicle : public MonoBehaviour {
 public:
  enum class AiType { Capture = 0, Roam = 1, Transport = 2 };
  enum class AiUseStrategy { Default = 0, OnlyFromFrontlineSpawn = 1, FromAnySpawn = 2 };
  enum class AiAttackStrategy { Default = 0, Random = 1, BehindEnemyLines = 2 };
  // The armour class of a projectile or explosion, and the lowest class that damages a target.
  using ArmorRating = fp::ArmorRating;
  using Engine = VehicleEngine;

  static constexpr int LAYER = 12;
  static constexpr int FIRST_PERSON_LAYER = 18;
  static constexpr int AIR_AVOIDANCE_LAYER = 22;
  static constexpr float CLEANUP_TIME = 24.0f;
  // Wear of an empty vehicle: first call after this many seconds, then every AUTO_DAMAGE_PERIOD,
  // each taking AUTO_DAMAGE_FRACTION of maxHealth.
  static constexpr float AUTO_DAMAGE_DELAY = 50.0f;
  static constexpr float AUTO_DAMAGE_PERIOD = 2.0f;
  static constexpr float AUTO_DAMAGE_FRACTION = 0.07f;
  // A hit above this amount shakes the player inside; one above the high-priority amount makes
  // its source a high-priority target for HIGH_PRIORITY_TARGET_TIME.
  static constexpr float HEAVY_DAMAGE_THRESHOLD = 900.0f;
  static constexpr float HIGH_PRIORITY_DAMAGE_THRESHOLD = 400.0f;
  static constexpr float HIGH_PRIORITY_TARGET_TIME = 10.0f;
  static constexpr float HEAVY_DAMAGE_SHAKE_MAGNITUDE = 15.0f;
  static constexpr int HEAVY_DAMAGE_SHAKE_KICKS = 3;
  // Repairs it takes to put a fire out.
  static constexpr int FIRE_REPAIRS = 3;
  static constexpr float EXPLOSION_DELAY = 0.3f;
  // What the occupants of a dying vehicle take: health only in an enclosed seat.
  static constexpr float DEATH_ENCLOSED_HEALTH_DAMAGE = 200.0f;
  static constexpr float DEATH_BALANCE_DAMAGE = 200.0f;
  // The ram check runs once the vehicle has gone at least this fast for ramArmAction's time.
  static constexpr float RAM_MIN_SPEED = 3.0f;
  static constexpr int RAM_LAYER_MASK = 1 << 8;
  static constexpr int RAM_MAX_HITS = 16;

  Vehicle();

  template <class V>
  void Reflect(V& v) {
    v("name", name);
    v("seats", seats);
    v("animator", animator);
    v("targetType", targetType);
    v("armorDamagedBy", armorDamagedBy);
    v("smallArmsMultiplier", smallArmsMultiplier);
    v("heavyArmsMultiplier", heavyArmsMultiplier);
    v("isTurret", isTurret);
    v("canBeRepairedAfterDeath", canBeRepairedAfterDeath);
    v("maxHealth", maxHealth);
    v("crashDamageSpeedThrehshold", crashDamageSpeedThrehshold);
    v("crashDamageMultiplier", crashDamageMultiplier);
    v("spotChanceMultiplier", spotChanceMultiplier);
    v("burnTime", burnTime);
    v("crashSkipsBurn", crashSkipsBurn);
    v("directJavelinPath", directJavelinPath);
    v("targetSize", targetSize);
    v("canCapturePoints", canCapturePoints);
    v("canFireAtOwnVehicle", canFireAtOwnVehicle);
    v("isLocked", isLocked);
    v("allowPlayerSeatChange", allowPlayerSeatChange);
    v("allowPlayerSeatSwap", allowPlayerSeatSwap);
    v("targetLockPoint", targetLockPoint);
    v("aiType", aiType);
    v("aiUseStrategy", aiUseStrategy);
    v("aiUseToDefendPoint", aiUseToDefendPoint);
    v("minCrewCount", minCrewCount);
    v("roamCompleteDistance", roamCompleteDistance);
    v("interiorAudioSource", interiorAudioSource);
    v("interiorBaseVolume", interiorBaseVolume);
    v("smokeParticles", smokeParticles);
    v("fireParticles", fireParticles);
    v("fireAlarmSound", fireAlarmSound);
    v("deathParticles", deathParticles);
    v("deathSound", deathSound);
    v("impactAudio", impactAudio);
    v("heavyDamageAudio", heavyDamageAudio);
    v("blockSensor", blockSensor);
    v("blipScale", blipScale);
    v("avoidanceSize", avoidanceSize);
    v("pathingRadius", pathingRadius);
    v("ramSize", ramSize);
    v("ramOffset", ramOffset);
    v("disableOnDeath", disableOnDeath);
    v("activateOnDeath", activateOnDeath);
    v("engine", engine);
    v("hasCountermeasures", hasCountermeasures);
    v("countermeasuresActiveTime", countermeasuresActiveTime);
    v("countermeasuresCooldown", countermeasuresCooldown);
    v("countermeasureParticles", countermeasureParticles);
    v("countermeasureSpawnPrefab", countermeasureSpawnPrefab);
    v("countermeasureAudio", countermeasureAudio);
    v("applyAutoDamage", applyAutoDamage);
    v("canBeTakenOverByPlayerSquad", canBeTakenOverByPlayerSquad);
    v("m_Jiantou", m_Jiantou);
  }

  // Creation, first frame, frame and physics steps.
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  // Crash damage on each new contact.
  void OnCollisionEnter(const Collision& collision) override;

  // ---- seats
  bool HasDriver() const;
  Actor* Driver() const;
  // The first free seat, from seat 0 when allowDriverSeat is set, else from seat 1; none when
  // every searched seat is taken.
  Seat* GetEmptySeat(bool allowDriverSeat) const;
  int EmptySeats() const;
  bool IsEmpty() const;
  bool IsFull() const;
  bool AllSeatsTaken() const { return IsFull(); }
  virtual bool AnySeatsTaken() const;
  // Final: squad steps call it for every member each frame, and no kind of vehicle answers it
  // for itself, so calls skip the virtual table.
  virtual bool SeatsActor(const Actor* actor) const final;
  int SeatIndexOf(const Seat* seat) const;

  // Called by Seat only: after a seat took its occupant, and after it was emptied.
  void OccupantEntered(Seat* seat);
  void OccupantLeft(Seat* seat, Actor* actor);

  // ---- reservations and squad claims
  void ReserveSeat() { ++reservedSeats; }
  void DropSeatReservation() { --reservedSeats; }
  bool AllSeatsReserved() const { return reservedSeats >= static_cast<int>(seats.size()); }
  void SquadClaim(Squad* squad);
  void CommandeerBySquad(Squad* squad);
  void KickOutSquad();
  void DropSquadClaim();
  bool IsUnclaimed() const { return !claimedBySquad && !claimedByPlayer; }

  // ---- marks
  void MarkTakingFire() { takingFireAction.Start(); }
  void Highlight(float seconds) { highlightAction.StartLifetime(seconds); }
  bool IsHighlighted() const { return !highlightAction.TrueDone(); }

  // ---- AI queries
  float GetAvoidanceCoarseRadius() const { return avoidanceSize.magnitude(); }
  bool IsCoarseOverlapping(const Vector3& point, float radius) const;
  bool CoarseLineOverlap(const Vector3& a, const Vector3& b, float radius) const;
  // Stretches the block sensor ahead by the distance covered in `time` (at least 0.1 m) and
  // writes the colliders overlapping it into the buffer; returns their count.
  int BlockTest(std::span<Collider*> buffer, float time, int layerMask);
  bool IsStill() const;
  virtual bool ShouldBeAvoided() const { return IsStill(); }
  bool AiShouldEnter();
  bool HasBlockSensor() const { return static_cast<bool>(blockSensor); }

  // ---- motion
  virtual Vector3 Velocity() const { return lastVelocity; }
  Vector3 LocalVelocity() const { return localVelocity; }
  virtual Vector3 AngularVelocity() const;
  virtual Vector3 LocalAngularVelocity() const;
  Vector3 GetWorldCenterOfMass() const;
  float GetHealthRatio() const { return health / maxHealth; }
  virtual bool IsWatercraft() const { return false; }
  virtual bool IsAmphibious() const { return false; }
  virtual bool IsAircraft() const { return false; }
  virtual bool IsInWater() const;
  static Vector2 ClampInput(const Vector2& input);
  static Vector4 ClampInput(const Vector4& input);

  // ---- damage, burning, death and repair
  // A hit of this class damages the vehicle.
  bool IsDamagedByRating(ArmorRating rating) const {
    return static_cast<int>(rating) >= static_cast<int>(armorDamagedBy);
  }
  // The factor on a projectile's damage of this class.
  virtual float GetDamageMultiplier(ArmorRating rating) const;
  // The vehicle's damage entry (source may be none): health falls by the amount (clamped to
  // 0..maxHealth); the occupants' controllers hear of it; a vehicle emptied of health burns when
  // it has burn time left, else dies.
  virtual void Damage(Actor* source, float amount);
  // Raises health by the amount (to maxHealth at most); each repair of a burning vehicle counts
  // towards putting the fire out, and one that brings a dead vehicle allowed to be repaired back
  // to half health revives it. True when the vehicle was below full health before.
  bool Repair(float amount);
  // Target of the repeating call "AutoDamage".
  void AutoDamage();
  virtual void StartBurning(Actor* source);
  void StopBurning();
  virtual void Revive();
  // Ends the vehicle: dead, dropped from the registry, its spawner told, the occupants thrown out
  // and hurt; it explodes shortly after and, unless a turret, is removed CLEANUP_TIME later.
  virtual void Die(Actor* killer);
  virtual void PlayImpactSound(const Vector3& point);
  // Target of the delayed call "Explode".
  virtual void Explode();
  virtual void OnHeavyDamage();
  // Target of the delayed call "Cleanup": removes the debris and the vehicle.
  void Cleanup();
  // Hurts the soldiers whose hit zones lie in the ram box's path over the next physics step.
  void RamCheck();

  // ---- countermeasures and locks
  bool CountermeasuresAreReady() const { return countermeasureCooldownAction.TrueDone(); }
  bool CountermeasuresAreActive() const { return hasCountermeasures && !countermeasureActiveAction.TrueDone(); }
  void FireCountermeasures();
  void MarkAsBeingLocked() { beingLockedAction.Start(); }
  bool IsBeingLocked() const { return !beingLockedAction.TrueDone(); }
  // Missiles homing on the vehicle add themselves when they start and drop out when they stop.
  void AddTrackingMissile(TargetSeekingMissile* missile);
  void DropTrackingMissile(TargetSeekingMissile* missile);
  bool IsBeingTrackedByMissile() const;

  // ---- other
  void SetSpawner(VehicleSpawner* spawner);
  // The arrow marker of the owning team (child 0 for team 1, child 1 for team 0, hidden for -1).
  void ApplyTeamColor();
  // Back to lastSafePosition with the colliders off meanwhile; the body stops and turns
  // kinematic, and the vehicle dies.
  void ResetToSafePosition();
  // The point targets lock on to (the vehicle's own position when none is set).
  Vector3 TargetLockPoint() const { return targetLockPoint ? targetLockPoint->position() : transform()->position(); }

  // ---- configuration
  std::string name = "VEHICLE";
  // What a squad's step reads of its vehicle every frame, in one cache line with the seat list:
  // the AI use, whether it is wrecked or burning.
  AiType aiType = AiType::Capture;
  bool dead = false;
  bool burning = false;
  std::vector<Ref<Seat>> seats;
  Ref<Animator> animator;
  ActorTargetType targetType = ActorTargetType::Unarmored;
  ArmorRating armorDamagedBy = ArmorRating::HeavyArms;
  float smallArmsMultiplier = 0.05f;
  float heavyArmsMultiplier = 1.0f;
  bool isTurret = false;
  bool canBeRepairedAfterDeath = false;
  float maxHealth = 1000.0f;
  float crashDamageSpeedThrehshold = 2.0f;
  float crashDamageMultiplier = 1.0f;
  float spotChanceMultiplier = 3.0f;
  float burnTime = 0.0f;
  bool crashSkipsBurn = false;
  bool directJavelinPath = false;
  float targetSize = 0.0f;
  bool canCapturePoints = true;
  bool canFireAtOwnVehicle = false;
  bool isLocked = false;
  bool allowPlayerSeatChange = true;
  bool allowPlayerSeatSwap = true;
  Ref<Transform> targetLockPoint;
  AiUseStrategy aiUseStrategy = AiUseStrategy::Default;
  bool aiUseToDefendPoint = true;
  int minCrewCount = 0;
  float roamCompleteDistance = 0.0f;
  // The cabin sound heard only by the player inside, and its volume taken at creation.
  Ref<AudioSource> interiorAudioSource;
  float interiorBaseVolume = 1.0f;
  Ref<ParticleSystem> smokeParticles, fireParticles;
  Ref<AudioSource> fireAlarmSound;
  Ref<ParticleSystem> deathParticles;
  Ref<AudioSource> deathSound, impactAudio, heavyDamageAudio;
  Ref<Transform> blockSensor;
  // The minimap icon (none: the blip is a plain mark in the owner's colour) and its scale.
  std::shared_ptr<Texture> blip;
  float blipScale = 0.5f;
  Vector2 avoidanceSize{1.0f, 1.0f};
  float pathingRadius = 0.0f;
  Vector3 ramSize{1.0f, 1.0f, 1.0f};
  Vector3 ramOffset;
  std::vector<Ref<GameObject>> disableOnDeath, activateOnDeath;
  Engine engine;
  bool hasCountermeasures = false;
  float countermeasuresActiveTime = 3.0f;
  float countermeasuresCooldown = 20.0f;
  Ref<ParticleSystem> countermeasureParticles;
  Ref<GameObject> countermeasureSpawnPrefab;
  Ref<AudioSource> countermeasureAudio;
  bool applyAutoDamage = true;
  bool canBeTakenOverByPlayerSquad = true;
  Ref<GameObject> m_Jiantou;

  // ---- state
  // The ray-cast wheels that hold the body up; each adds itself on its first frame.
  std::vector<Ref<CarWheel>> wheels;
  int ownerTeam = -1;
  bool playerIsInside = false;
  bool claimedByPlayer = false;
  bool stuck = false;
  // The spawn point the registry filed the vehicle under, or none.
  Ref<SpawnPoint> closestSpawnPoint;
  TimedAction takingFireAction{20.0f};
  float health = 1000.0f;
  Ref<Rigidbody> rigidbody;
  Ref<VehicleSpawner> spawner;
  bool hasHadDriver = false;
  bool claimedBySquad = false;
  Ref<Squad> claimingSquad;
  std::vector<Ref<Collider>> colliders;
  bool isHuge = false;
  bool isInvulnerable = false;
  Vector3 blockSensorOrigin;
  Vector3 lastSafePosition;
  TimedAction ramArmAction{0.5f};
  TimedAction countermeasureCooldownAction, countermeasureActiveAction;
  TimedAction beingLockedAction{2.0f};
  std::vector<Ref<TargetSeekingMissile>> trackingMissiles;
  Ref<Actor> burnSource;
  int fireRepairsLeft = 0;
  int reservedSeats = 0;
  Ref<SquadOrderPoint> squadOrderPoint;
  bool animatorHasVelocity = false, animatorHasInput = false;
  Ref<Actor> lastAttacker;
  TimedAction lastAttackerAction{5.0f};
  Vector4 animatorInput;
  bool canSeePlayer = false;
  float playerDistance = 0.0f;
  TimedAction highlightAction{4.0f};
  TimedAction explosionAction{1.0f};
  Vector3 lastVelocity, localVelocity, localCenterOfMass, acceleration;
  Matrix4x4 cachedLocalToWorldMatrix = Matrix4x4::identity();
  Matrix4x4 cachedWorldToLocalMatrix = Matrix4x4::identity();
  // The ram check's cast buffer, shared by every vehicle.
  static inline std::array<RaycastHit, RAM_MAX_HITS> ramHits{};

 protected:
  virtual void PlayerEntered();
  virtual void PlayerLeft();
  virtual void DriverEntered();
  virtual void DriverLeft();

 private:
  void Register();
  void ScheduleAutoDamage();
  void ThrowOutOccupants(Actor* killer);
  void SetSeatObjectsActive(bool active);
  void RegisterInvokables();
};

}  // namespace fp
