#pragma once
// One soldier, the player's or a bot. It is made from an object template that also carries its
// controller, its ragdoll, its animator and its hit zones; it is created dead, becomes alive only
// through SpawnAt, and stays in the scene for the whole match (respawned, never re-created).
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actors/actor_ik.h"
#include "actors/armor_rating.h"
#include "actors/actor_skin.h"
#include "actors/actor_stance.h"
#include "actors/hurtable.h"
#include "core/timed_action.h"
#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/math/euler_yaw.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "engine/runtime/routine.h"
#include "core/script_event.h"
#include "actors/w_damage_info.h"

namespace fp {

class ActiveRaggy;
class ActorController;
class ActorInfo;
class Ladder;
class Seat;
class Transform;
class Vehicle;
class Weapon;
class WeaponEntry;
struct LoadoutSetRef;
struct LoadoutPickStrategyRef;

class Actor : public Hurtable {
 public:
  using Stance = ActorStance;
  using TargetType = ActorTargetType;

  // Layers 0, 12, 17 and 21.
  static constexpr int PROJECT_TO_GROUND_MASK = 2232321;
  static constexpr float PROJECT_TO_GROUND_SPHERECAST_RADIUS = 0.3f;
  static constexpr float PARACHUTE_FALL_SPEED = 13.0f;
  static constexpr float PARACHUTE_MOVE_SPEED = 7.0f;
  static constexpr float PARACHUTE_ACCELERATION = 10.0f;
  static constexpr int ACTOR_COLLISION_LAYER = 17;
  static constexpr float DEFAULT_HIGHLIGHT_TIME = 4.0f;
  static constexpr float PLAYER_HEALTH = 180.0f;
  // Multiplied into the Euler angles of the facing rotation to drop its pitch.
  static inline const Vector3 yawOnlyMask{0, 1, 1};

  Actor();
  Actor(const Actor& other) = default;

  template <class V>
  void Reflect(V& v) {
    Hurtable::Reflect(v);
    v("controller", controller);
    v("ragdoll", ragdoll);
    v("animator", animator);
    v("animatorController", animatorController);
    v("autoMoveActor", autoMoveActor);
    v("hipRigidbody", hipRigidbody);
    v("headRigidbody", headRigidbody);
    v("Jiantou", Jiantou);
    v("health", health);
    v("maxHealth", maxHealth);
    v("balance", balance);
    v("maxBalance", maxBalance);
    v("canDeployParachute", canDeployParachute);
    v("parachuteRenderer", parachuteRenderer);
    v("parachuteRoot", parachuteRoot);
    v("dropsAmmoOnKick", dropsAmmoOnKick);
    v("muteFootsteps", muteFootsteps);
    v("speedMultiplier", speedMultiplier);
    v("zombieDamageMultiplier", zombieDamageMultiplier);
    v("ActorInfo", ActorInfo);
    v("ik", ik);
  }

  // Creation hook, first frame, per-frame hook.
  void Awake() override;
  void Start() override;
  void Update() override;
  // After all per-frame work: the parachute's sway and a bot's height smoothing.
  void LateUpdate() override;

  // Creation and life.
  virtual void SpawnAt(const Vector3& position, const Quaternion& rotation, const LoadoutSetRef* loadout = nullptr);
  bool IsReadyToSpawn() const { return dead && !isDeactivated; }
  virtual void SetTeam(int newTeam);
  void Activate();
  void Deactivate();
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // Visibility and freezing.
  void Show();
  void Hide();
  void Freeze();
  void Unfreeze();
  void EnableHitboxColliders();
  // Returns whether the hit zones were on before.
  bool DisableHitboxColliders();
  bool HitboxCollidersAreEnabled() const;

  // Looks. An accessory is a copy of each body's skinned renderer object (under the same parent,
  // with the same root bone) showing the accessory's mesh and materials; a body without a skinned
  // renderer wears it on a new renderer object under the body's root. While the ragdoll is in use
  // the animated body's accessories are off and the ragdoll body's on, and the reverse.
  void AddAccessory(const ActorAccessory& accessory);
  void RemoveAccessories();
  // The mesh skin on both bodies' skinned renderers, with the actor's team colours.
  void SetModelSkin(const ActorSkin::MeshSkin& meshSkin);

  // Falling over and getting up.
  void FallOver();
  void KnockOver(const Vector3& force);
  void ApplyRigidbodyForce(const Vector3& force);
  float GetupProgress();
  // Stands up at once (in water, under a parachute, entering a seat), optionally moved first.
  void GetUpAtOnce(const Vector3* position = nullptr);

  // Damage, death and credit.
  bool Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
              bool isScripted, const Vector3& point, const Vector3& direction, const Vector3& impactForce,
              bool isExplosion) override;
  using Hurtable::Damage;
  // The flinch of a hit that neither kills nor knocks over.
  void Hurt(float x);
  // Called by scripts after writing balance: a negative balance becomes 0 and the actor falls over.
  void OnBalanceSetManually();
  void SetHealth(float value);
  bool HeroArmorIgnoresDamage() const { return hasHeroArmor && !heroArmorAction.TrueDone(); }
  // Death without a body, credit or scoreboard death.
  void KillSilently();
  // Death by damage (also the locomotion's error recovery, with no killer and silent).
  void HandleKilled(const Vector3& force, Actor* killer, bool silent);
  // The death bookkeeping shared by every death.
  void MarkDead(Actor* killer, bool silent);
  void OnGotKill(Actor* victim);
  void OnGotVehicleKill(bool damagedOnly, Vehicle* vehicle);
  void OnGotFlagCapture();

  // Cached queries, refreshed once per frame.
  virtual Vector3 Position() const { return cachedPosition; }
  virtual Vector3 CenterPosition() const;
  virtual Vector3 Velocity() const { return cachedVelocity; }
  virtual void ApplyRecoil(const Vector3& recoil);
  virtual TargetType GetTargetType() const { return cachedTargetType; }
  virtual bool CanBeDamagedBy(const Weapon* weapon) const;
  bool IsHighlighted() const { return highlighted; }
  // The yaw (degrees) of a look along `direction`: the body's turn and the minimap marker read the
  // same facing each frame, and the last one's yaw is kept.
  float LookYaw(const Vector3& direction) { return lookYaw_(direction); }
  Vector3 GenerateCachedVelocity() const;
  float GetTargetSize() const { return 0.0f; }
  void Highlight(float duration = DEFAULT_HIGHLIGHT_TIME);
  void MarkHighPriorityTarget(float duration = 10.0f);
  bool IsHighPriorityTarget() const { return !highPriorityAction.TrueDone(); }
  void ShiftClosestEnemyDistance();
  bool IsSwimming() const { return !swimAction.TrueDone(); }
  bool WasRecentlyInWater() const { return immersedInWater || !leftWaterAction.TrueDone(); }
  bool JustChangedProneStance() const { return !proneChangeAction.TrueDone(); }
  float GetBonusSprintAmount() const;
  // Refreshes position, target type, velocity, armour rating and highlight.
  void RefreshCachedValues();
  // Whether the player's view culls this bot (far ahead of the active camera or behind it).
  bool ShouldDistanceCull() const;
  // A held weapon's ammunition changed (the HUD follows the player's).
  virtual void AmmoChanged();
  // The player's displays on the HUD: the active weapon's ammunition (and the bag's primary and
  // secondary counts), and the name of its sight mode.
  void UpdateAmmoUi();
  void UpdateScopeUi();

  // ---- Weapons, loadout and resupply ----
  // Alive, standing, off ladders, out of the water and not seated.
  bool CanHoldWeapons() const;
  // Standing, off ladders and on foot.
  bool CanFire() const;
  // Equips a spawn's loadout: the player's (and a zombie-mode team-1 bot's) as given, every other
  // bot's from the roll table (from AiPickedLoadout while content bundles give the bot's team AI
  // weapons); then draws the lowest filled slot.
  void EquipLoadout(const LoadoutSetRef* loadout, const LoadoutPickStrategyRef* strategy = nullptr);
  // A bot's five slots from the team's AI weapon lists for the strategy: primary, secondary, a
  // small gear and a second gear of another role (the fifth slot stays empty).
  static std::array<std::shared_ptr<WeaponEntry>, 5> AiPickedLoadout(const LoadoutPickStrategyRef& strategy, int team);
  // The catalogue positions a bot's rolls a, b, c (each 0 to 99) pick for slots 0 to 4 (-1: empty).
  static std::array<int, 5> BotLoadoutPositions(int a, int b, int c);
  // Replaces a slot's weapon; drawn at once when forced or when it is the active slot.
  Weapon* EquipNewWeaponEntry(const std::shared_ptr<WeaponEntry>& entry, int slot, bool force);
  void DropWeapon(int slot);
  bool HasWeaponInSlot(int slot) const;
  bool HasUnholsteredWeapon() const;
  void SwitchWeapon(int slot);
  void NextWeapon();
  void PreviousWeapon();
  // Health + 30 up to the maximum; false when dead or already full.
  bool ResupplyHealth();
  // Every carried weapon takes what it may; false when dead or when none took anything.
  bool ResupplyAmmo();
  void InstantlyReloadCarriedWeapons();
  // The held weapon's current muzzle (a mod weapon's failure there gives the zero vector).
  Vector3 WeaponMuzzlePosition();
  void MarkAtResupplyCrate();
  bool CanSpawnAmmoReserve() const { return dropsAmmoOnKick && !hasSpawnedAmmoReserve; }
  bool IsAiming() const { return aiming; }

  // Seats, ladders and parachute (actor_seats.cpp).
  // Reads the seat reference without the seat's class (a live seat is one whose object lives).
  bool IsSeated() const { return seat.rawSlot() && seat.rawSlot()->ptr; }
  bool IsDriver() const;
  bool IsPassenger() const;
  // On foot, or seated in a vehicle whose occupants count for capturing.
  bool CanCapturePoint() const;
  bool CanEnterSeat() const;
  // Takes the first free seat of the vehicle; true when one was found, whatever the seat answered.
  bool EnterVehicle(Vehicle* vehicle);
  bool EnterSeat(Seat* target, bool allowSwap);
  void LeaveSeat(bool forced);
  bool SwitchSeat(int index, bool allowSwap);
  bool IsOnLadder() const;
  void GetOnLadder(Ladder* target);
  void GetOnLadderAtHeight(Ladder* target, float height);
  bool CanExitLadderAtBottom() const;
  bool CanExitLadderAtTop() const;
  void ExitLadder();
  // The conditions under which the parachute may open now (the controller still has to ask).
  bool MayDeployParachute();
  void DeployParachute();
  void CutParachutes();
  // The animator int "seated direction" for a facing direction in the seat's local space.
  static int SeatedDirection(const Vector3& localFacing);
  // Physics step: the ragdoll's water forces and sleep, parachute flight, ladder placement.
  void FixedUpdate() override;

  // Stance, emotes and the animator (actor_movement.cpp).
  void ForceStance(Stance newStance);
  void EmoteSwing() { Emote("melee"); }
  void EmoteHail() { Emote("hail"); }
  void EmoteRegroup() { Emote("regroup"); }
  void EmoteMove() { Emote("move"); }
  void EmoteHalt() { Emote("halt"); }
  // The animator animates always and on real time for the given real-time seconds.
  void ForceApplyAnimatorForTime(float seconds);
  void OnJoinPlayerSquad();
  void OnDroppedFromSquad();

  // What squads and bots read of every member each frame, together at the front so that they
  // share one cache line (the flags first: they fill the base class's last bytes).
  bool aiControlled = false;
  bool needsResupply = false;
  bool parachuteDeployed = false;
  bool dead = true;
  Vector3 cachedPosition, cachedVelocity;
  Ref<Seat> seat;
  float health = 500.0f, maxHealth = 500.0f;
  bool hasAmmoBox = false, hasMedipack = false, hasRepairTool = false, hasSmokeScreen = false;

  // Template parts.
  Ref<ActorController> controller;
  Ref<ActiveRaggy> ragdoll;
  Ref<Animator> animator;
  // The animator controller document (content/animators/<name>.json) the body's animator runs.
  std::string animatorController;
  bool autoMoveActor = true;
  Ref<Rigidbody> hipRigidbody;
  Ref<Rigidbody> headRigidbody;
  Ref<GameObject> Jiantou;

  float closestEnemyDistancePreShift = 9999.0f;
  float closestEnemyDistance = 9999.0f;
  int actorIndex = -1;
  int teamActorIndex = -1;
  float deathTimestamp = 0.0f;
  float balance = 200.0f, maxBalance = 200.0f;
  bool fallenOver = false;
  bool makesProximityMovementNoise = false;
  bool isGettingUp = false;
  std::vector<Ref<Collider>> hitboxColliders;
  std::vector<Ref<Collider>> ragdollColliders;
  // The animated body's renderers and the ragdoll body's (the low-poly body is several parts).
  std::vector<Ref<Renderer>> bodyRenderers;
  std::vector<Ref<Renderer>> ragdollBodyRenderers;
  // Each body's skinned renderer, when it has one, and the accessories worn on each body.
  Ref<SkinnedMeshRenderer> skinnedRenderer, skinnedRendererRagdoll;
  std::vector<Ref<Renderer>> accessoryRenderers, ragdollAccessoryRenderers;
  Vector2 smoothedMovement;
  Vector3 restLocalPosition;
  Ref<Transform> initialParent;
  Ref<Transform> animatedRoot;

  TimedAction minRagdollTimeAction{2.0f};
  TimedAction ragdollStillAction{0.3f};
  TimedAction getUpAction{2.0f};
  TimedAction waterGetUpAction{1.0f};
  TimedAction highlightAction{DEFAULT_HIGHLIGHT_TIME};
  TimedAction highPriorityAction{10.0f};
  TimedAction hurtAction{0.6f};
  TimedAction ladderExitAction{0.5f};
  TimedAction regenerateHealthAction{10.0f};
  TimedAction swimAction{0.15f};
  TimedAction parachuteOpenAction{1.0f};
  TimedAction heavyHitAction{4.0f};
  TimedAction groundedAction{1.0f};
  TimedAction splashAction{1.0f};
  TimedAction leftWaterAction{1.0f};
  TimedAction climbAction{0.6f};
  TimedAction climbCooldownAction{0.8f};
  TimedAction climbObstacleAction{0.9f};
  TimedAction climbObstacleCooldownAction{0.7f};
  TimedAction proneChangeAction{0.5f};
  TimedAction combatAction{10.0f};
  TimedAction fallAction{2.0f};
  TimedAction lastHitAction{5.0f};
  TimedAction aimLingerAction{0.2f};
  TimedAction exitCooldownAction{1.0f};

  bool immersedInWater = false, feetAreInWater = false;
  float waterDepth = 0.0f, waterHeight = 0.0f;
  float weaponLayerWeight = 1.0f;
  bool canDeployParachute = true;
  Vector3 parachuteVelocity;
  bool wasFalling = false;
  float lastGroundHeight = 0.0f;
  Stance stance = Stance::Stand;
  Stance wantedStance = Stance::Stand;
  bool moving = false;
  bool isFrozen = false;
  bool isRendered = false;
  bool isDeactivated = false;
  bool isIgnored = false;
  float visibilityDistanceModifier = 0.0f;
  Ref<Ladder> ladder;
  float ladderHeight = 0.0f;
  float ladderAnimationInput = 0.0f;
  // The parachute's model (hidden while closed) and the object that sways under the head.
  Ref<Renderer> parachuteRenderer;
  Ref<Transform> parachuteRoot;
  TargetType cachedTargetType = TargetType::Infantry;
  ArmorRating cachedArmorRating = ArmorRating::SmallArms;
  bool highlighted = false;
  Ref<Weapon> activeWeapon;
  std::array<Ref<Weapon>, 5> weapons;
  int activeSlot = 0;
  bool wasFiring = false;
  bool aiming = false;
  bool distanceCull = false;
  bool dropsAmmoOnKick = true;
  bool hasSpawnedAmmoReserve = false;
  bool isInvulnerable = false;
  bool hasHeroArmor = false;
  float heroArmorDamage = 0.0f;
  float lastBobHeight = 0.0f, bobOffset = 0.0f;
  bool footstepHalf = true;
  float footstepPhase = 0.0f;
  bool muteFootsteps = false;
  float speedMultiplier = 1.0f;
  float zombieDamageMultiplier = 1.0f;
  Ref<Rigidbody> rigidbody;
  // The model's look-at and hand IK, driven from the frame.
  Ref<ActorIk> ik;
  bool wasImmersedInWater = false;
  Vector3 climbStart, climbDirection;
  float climbHeight = 0.0f;
  bool Iskulou = false;
  // Raised for every hit before it is applied; a script that consumes it makes the hit vanish.
  ScriptEvent<Actor*, Actor*, WDamageInfo> onTakeDamage{"onTakeDamage"};
  // A bot's floating name and health bar (may be none).
  Ref<fp::ActorInfo> ActorInfo;
  // Hits do no health damage while it runs.
  TimedAction heroArmorAction{1.0f};
  // The carried tools' slots (their flags are at the front), set when the loadout is equipped.
  int ammoBoxSlot = 0, medipackSlot = 0, repairToolSlot = 0, smokeScreenSlot = 0;
  TimedAction resupplyAmmoAction{3.5f};
  TimedAction resupplyHealthAction{3.5f};
  TimedAction atResupplyCrateAction{3.5f};
  // The player's third-person weapon copies: their renderers, by weapon (new at each spawn).
  std::vector<std::pair<Ref<Weapon>, std::vector<Ref<Renderer>>>> weaponImposterRenderers;

 private:
  LookYawCache lookYaw_;
  // The body's own yaw, for a body that did not turn since it was last read.
  RotationYawCache bodyYaw_;
  void DistanceCull();
  // The animated body's accessories on and the ragdoll body's off, or the reverse.
  void ShowAccessories(bool animated);
  void FallenOverFrame();
  // Fall damage of the fallen-over frame: the height is tracked while falling, the drop is
  // charged on landing.
  void TrackFallDamage();
  // The player's regeneration and the hero armour's budget refill, every living frame.
  void DamageFrame(float dt);
  void DropAllWeapons();
  // Fills one slot from a catalogue entry (none or no template: the slot stays empty).
  Weapon* EquipEntryIntoSlot(const std::shared_ptr<WeaponEntry>& entry, int slot);
  void DrawWeapon(Weapon* weapon);
  void HolsterActiveWeapon();
  // Switches the held weapon's fire mode and tells the controller when the sub-weapon changed.
  void SwitchActiveWeaponFireMode();
  // From the active slot, the first filled slot step places on (wrapping) whose weapon is not
  // toggleable; -1 when there is none.
  int StepToFilledSlot(int step) const;
  // Seated: the mounted weapon step places on from the seat's active one that is not toggleable.
  void StepMountedWeapon(int step);
  // The aiming flag, then firing, fire mode, sight modes, aim and reload of the held weapon.
  void WeaponFrame();
  void GettingUpFrame();
  void StartGettingUp();
  void FinishGettingUp();
  // The movement frame's steps (actor_movement.cpp).
  void Locomotion(float dt);
  void UpdateWaterState();
  // Puts a soldier found in the water under the terrain's surface back on top of it; true when
  // he was moved.
  bool ReturnAboveGround();
  void InWaterFrame();
  void WeaponLayerFrame(float dt);
  void BodyOrientation();
  void Footstep(float dt, float groundSpeed, bool terrain);
  void RagdollPhysicsStep();
  void ParachuteFlight();
  void Emote(const char* trigger);
  Routine ForceAnimatorRoutine(float seconds);
  void SetAnimatorBool(const char* name, bool value);
  void SetAnimatorInt(const char* name, int value);
  void SetAnimatorFloat(const char* name, float value);
  // The same through a handle of frameParameters.
  void SetAnimatorBool(AnimatorParameter& p, bool value);
  void SetAnimatorFloat(AnimatorParameter& p, float value);
  // The animator parameters the frame sets every frame, each name resolved once per animator binding.
  struct FrameParameters {
    AnimatorParameter seated{"seated"}, idle{"idle"}, swim{"swim"}, climbing{"climbing"}, ladderY{"ladder y"},
        lean{"lean"}, crouched{"crouched"}, prone{"prone"}, moving{"moving"}, sprinting{"sprinting"},
        movementX{"movement x"}, movementY{"movement y"}, reloading{"reloading"}, falling{"falling"}, onBack{"onBack"};
  };
  FrameParameters frameParameters;
  // The per-frame part of seats, ladders and parachute; false while seated (no locomotion then).
  bool SeatsLaddersParachuteFrame(float dt);
  void ParachuteSway();
  void SetHitZoneLayers(int hitZoneLayer, int ragdollLayer);
  Routine SeatExitRoutine(Ref<Vehicle> vehicle, bool ragdollCollisionAtOnce);
};

}  // namespace fp
