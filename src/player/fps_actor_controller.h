#pragma once
// The player's controller: answers the actor's questions (move, fire, aim, reload, stance ...)
// from the key bindings and the touch controls, and drives the character mover, the first-person
// rig and the player's cameras. One per match scene, on the player's soldier (`instance`).
#include <string>
#include <vector>

#include "actors/actor_controller_defaults.h"
#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/math/matrix4x4.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "player/parent_to_main_camera.h"
#include "player/player_action_input.h"
#include "player/player_fp_parent.h"
#include "player/squad_point_order_base_type.h"
#include "weapons/weapon_manager.h"

namespace fp {

class CharacterController;
class FirstPersonController;
class Squad;
class SquadOrderPoint;
struct RaycastHit;
class Vehicle;

class FpsActorController : public SingletonComponent<FpsActorController, SingletonRule::LastWins, ActorControllerDefaults> {
 public:
  static constexpr int PLAYER_LAYER = 9;
  static constexpr int FIRST_PERSON_LAYER = 18;
  static constexpr int BACKGROUND_LAYER = 19;
  static constexpr float BASE_SENSITIVITY = 4.0f;
  static constexpr float STAND_WALK_SPEED = 3.7f;
  static constexpr float CROUCH_WALK_SPEED = 2.5f;
  static constexpr float PRONE_WALK_SPEED = 1.5f;
  static constexpr float BASE_SPRINT_SPEED = 6.5f;
  static constexpr float DEFAULT_FOV = 60.0f;
  static constexpr float DEFAULT_ZOOM_FOV = 45.0f;
  static constexpr float HELICOPTER_FOV = 75.0f;
  static constexpr float HELICOPTER_ZOOM_FOV = 50.0f;
  static constexpr float CAMERA_CHANGE_HEIGHT_SPEED = 4.0f;
  static constexpr float CAMERA_STANCE_HEIGHT_OFFSET = -0.17f;
  static constexpr float STAND_HEIGHT = 1.7f;
  static constexpr float CROUCH_HEIGHT = 1.1f;
  static constexpr float PRONE_HEIGHT = 0.8f;
  static constexpr float PRONE_CAMERA_HEIGHT = 0.6f;
  // The layers a raised stance must find free above the body: 0 and 12.
  static constexpr int STANCE_BLOCK_MASK = (1 << 0) | (1 << 12);
  static constexpr int HITBOX_LAYER = 8;
  static constexpr int RAGDOLL_LAYER = 10;

  FpsActorController();
  FpsActorController(const FpsActorController&) = default;

  template <class V>
  void Reflect(V& v) {
    v("actor", actor);
    v("fpCamera", fpCamera);
    v("fpViewModelCamera", fpViewModelCamera);
    v("tpCamera", tpCamera);
    v("fpParent", fpParent);
    v("weaponParent", weaponParent);
    v("tpWeaponParent", tpWeaponParent);
    v("fpLightIntensity", fpLightIntensity);
    v("autoShotMaskk", autoShotMaskk);
    v("lqDistance", lqDistance);
    v("audioListenerAutoParent", audioListenerAutoParent);
  }

  // The preference holding the player's nickname (the play page's profile shows it too) and the
  // name the player's soldier has without one.
  static constexpr const char* NICK_NAME_KEY = "nickName";
  static constexpr const char* UNKNOWN_PLAYER_NAME = "Unknown Player";
  // The name of the player's soldier: the stored nickname, else UNKNOWN_PLAYER_NAME.
  static std::string PlayerName();
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  // Disables the first- and third-person cameras (the spectator camera takes over).
  virtual void DisableCameras();
  // The first-person view: its cameras on, the third-person camera off.
  virtual void EnableCameras();
  // Whether the cursor is free of the view (a menu or a script unlocked it); wheel bindings are
  // off meanwhile.
  virtual bool IsCursorFree() const;
  // Puts the player's body at the point, the view turned to the rotation's yaw.
  virtual void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
  // Shows or hides the actor's active weapon.
  static void SetActiveWeaponShown(Actor* a, bool shown);
  // The player's weapon is fully aimed through its scope: the view blacks out briefly.
  virtual void StartScopeBlackout();
  void ScopeBlackout() { StartScopeBlackout(); }
  // A shot passed close by: the fly-by sound plays at the point with the pitch (the fly-by sound
  // bank is not part of the player's soldier yet).
  virtual void BulletFlyby(const Vector3& point, float pitch) { (void)point, (void)pitch; }
  // A heavy blast close by: the mixer moves to its "deaf" snapshot over DEAFEN_FADE_TIME and back
  // to the default one DEAFEN_TIME later (nothing without a mixer that has the snapshot).
  static constexpr float DEAFEN_FADE_TIME = 0.7f;
  static constexpr float DEAFEN_TIME = 5.0f;
  void Deafen();
  // The override camera when set, else the third-person camera when enabled, else the first-person one.
  Camera* GetActiveCamera() const;
  static float GetSensitivityMultiplierFromFov(float fov);
  float GetStepPhase() const;
  float GetStepSpeed() const;
  // The active sub-weapon's aim field of view for the rig, restarting its blend.
  void SetupWeaponFov(Weapon* weapon);
  // The touch canvas is up: the touch controls are the input, as on a phone. Without it the key
  // bindings stand in for the touch fire button.
  static bool TouchControlsUp();

  // ---- Controller answers ----
  Vector3 FacingDirection() override;
  Vector3 Velocity() override;
  bool IsMoving() override;
  bool OnGround() override;
  bool Fire() override;
  Vector2 AimInput() override;
  float RangeInput() override;
  Vector3 SwimInput() override;
  float LadderInput() override;
  float Lean() override;
  bool Jump() override;
  bool Crouch() override;
  bool Prone() override;
  bool Aiming() override;
  bool Reload() override;
  bool SwitchFireMode() override;
  bool NextSightMode() override;
  bool PreviousSightMode() override;
  bool DeployParachute() override { return Jump(); }
  bool Countermeasures() override;
  bool IsSprinting() override;
  bool UseSprintingAnimation() override { return IsSprinting(); }
  bool HoldingSprint() override;
  // The loadout the player spawns with: the loadout screen's current one, or without the screen
  // the one stored in the preferences, read again at each spawn.
  const LoadoutSetRef* GetLoadout() override;
  // Unless the match is over, shows the loadout screen (the deployment tab while the actor is
  // dead, the tactics tab while it lives).
  void OpenLoadout();
  // Hides the loadout screen; the first time, unless spectating, the game mode hears that the
  // player accepted a loadout (its respawn waves start). The player is ready to spawn.
  void CloseLoadout();
  bool loadoutAccepted = false;
  Transform* WeaponParent() override { return weaponParent.get(); }
  Transform* TpWeaponParent() override { return tpWeaponParent.get(); }
  Vector2 ParachuteInput() override;
  // Putting the personal weapon away in a seat that allows none keeps the seat's fields of view.
  void SwitchedToWeapon(Weapon* weapon) override;
  void ChangeAimFieldOfView(float fieldOfView) override;
  void DisableInput() override;
  void EnableInput() override;
  void SpawnAt(const Vector3& position, const Quaternion& rotation) override;
  void ApplyRecoil(const Vector3& recoil) override;
  bool ChangeStance(ActorStance stance) override;
  void ForceChangeStance(ActorStance stance) override;
  void DisableMovement() override;
  void EnableMovement() override;
  bool IsMovementEnabled() override;
  void Move(const Vector3& delta) override;
  // ---- Vehicles, seats, ladders (fps_actor_controller_seats.cpp) ----
  Vector2 CarInput() override;
  Vector2 BoatInput() override { return CarInput(); }
  Vector4 HelicopterInput() override;
  Vector4 AirplaneInput() override;
  bool UseThirdPersonVehicleCamera() const { return thirdPersonVehicleCamera; }
  // The helicopter's self-levelling answer: yaw and roll rates damped, the climb held near zero,
  // pitch and roll pulled back to level.
  static Vector4 AutoHoverInput(const Vector3& localAngularVelocity, float localVerticalVelocity, const Vector3& euler);
  // The camera root rides with the seat; the body's capsule is off.
  void StartSeated(Seat* seat) override;
  void EndSeated(Seat* seat, const Vector3& exitPosition, const Quaternion& exitRotation, bool forced) override;
  // The seat's look modes: locked look, and free look while aiming.
  void OnSeatCameraUpdated(Seat* seat);
  void StartLadder(Ladder* ladder) override;
  void EndLadder(const Vector3& position, const Quaternion& rotation) override;
  void OnVehicleWasDamaged(Actor* source, float damage) override;
  // The HUD's damage-indicator angle of a direction given in the active camera's space.
  static float DamageIndicatorAngle(const Vector3& localDirection);
  // The use key: leave the seat or ladder, else get on a ladder within LADDER_REACH, else enter
  // the seat in view. Returns whether it did anything.
  bool TryUse();
  static constexpr float LADDER_REACH = 3.0f;
  static constexpr float USE_RANGE = 3.0f;
  static constexpr int SEAT_LAYER_MASK = 1 << 11;
  static constexpr float SEAT_CAMERA_HEIGHT = 0.85f;
  static constexpr float SEAT_CAMERA_FORWARD = 0.2f;
  static constexpr float LADDER_CAMERA_HEIGHT = 1.6f;
  static constexpr float LADDER_CAMERA_BACK = -0.5f;
  bool seatLookLocked = false;
  bool seatFreeLookWhileAiming = false;
  bool thirdPersonVehicleCamera = false;

  // ---- Life cycle (fps_actor_controller_life.cpp) ----
  void ReceivedDamage(bool friendlyFire, float healthDamage, float balanceDamage, const Vector3& point,
                      const Vector3& direction, const Vector3& impactForce) override;
  void Die(Actor* killer) override;
  void StartRagdoll() override;
  void GettingUp() override;
  void EndRagdoll() override;
  SpawnPoint* SelectedSpawnPoint() override;
  // The match-end camera: a pan past the player towards the battle's centre, the victory graphics,
  // then the end of the game (called by the victory screen).
  void PlayVictoryCameraAnimation();
  // The victory camera's pose at pan ratio r (0..1): from the origin behind and above the player
  // out along the flattened direction to the battle's centre, the view turning from the point
  // ahead of the player to the centre.
  void VictoryCameraPose(float r, Vector3& position, Quaternion& rotation) const;
  static constexpr float VICTORY_PAN_DISTANCE = 120.0f;
  static constexpr float VICTORY_ORIGIN_BACK = 10.0f;
  static constexpr float VICTORY_ORIGIN_UP = 5.0f;
  static constexpr float VICTORY_LOOK_AHEAD = 5.0f;
  // The script hooks that take the third-person camera from the player's steering and give it back.
  static void TakeThirdPersonCameraControl();
  static void ReleaseThirdPersonCameraControl();
  // The player's own body and third-person weapon models only cast shadows (first person: they
  // would block the view), or draw normally (third person).
  void EnableFirstPersonRenderingMode();
  void EnableThirdPersonRenderingMode();
  // F8: the spectator camera takes the active camera's pose and the game pauses; again (or
  // Escape) gives the view back.
  void TogglePhotoMode();
  void EnterPhotoMode();
  void ExitPhotoMode();
  // The alpha of the scope blackout's black cover (0 when it is not running).
  float ScopeBlackoutAlpha() const;
  void OnGUI() override;
  // Attract mode: a new shot of a random soldier, preferring one that has spotted a target.
  void PickAttractShot();
  static constexpr float ATTRACT_MIN_SHOT = 7.0f;
  static constexpr float ATTRACT_MAX_SHOT = 15.0f;
  static constexpr float ATTRACT_DEATH_SHOT = 3.0f;
  Ref<Actor> attractSubject;
  Vector3 attractOffset;
  bool victoryCamera = false;
  Vector3 victoryCenter, victoryOrigin, victoryStartPoint, victoryLookPoint;
  // The camera that was active when photo mode began.
  Ref<Camera> photoModeCamera;
  // The listener that rides on the active camera (detached when leaving a seat or photo mode).
  Ref<ParentToMainCamera> audioListenerAutoParent;
  void ThirdPersonCamera();
  void FirstPersonCamera();
  void SetOverrideCamera(Camera* camera);
  void CancelOverrideCamera();
  bool IsUsingOverrideCamera() const { return static_cast<bool>(overrideCamera); }
  // The kick's hit: what the swing does to the collider it met (true when it met anything).
  bool KickHit(const RaycastHit& hit);
  static constexpr float KICK_HEALTH_DAMAGE = 30.0f;
  static constexpr float KICK_BALANCE_DAMAGE = 120.0f;
  static constexpr float KICK_FORCE = 300.0f;
  static constexpr float KICK_RADIUS = 0.6f;
  static constexpr float KICK_RANGE = 2.4f;
  static constexpr int KICK_MASK = (1 << 0) | (1 << 12) | (1 << 16) | (1 << 24);
  void StartKick();
  // The centre the victory camera looks at: the median of the spawn points, with the actors'
  // positions added when there are more than VICTORY_ACTOR_COUNT actors.
  static Vector3 VictoryCenter(const std::vector<Vector3>& spawnPoints, const std::vector<Vector3>& actors);
  static constexpr size_t VICTORY_ACTOR_COUNT = 20;
  // The actor the call button recruits: of the team, not in the squad, along the view line between
  // RECRUIT_MIN and RECRUIT_MAX metres and less than RECRUIT_OFF_LINE off it, the closest along it.
  static Actor* FindRecruit(const Vector3& origin, const Vector3& direction, int team, const Squad* squad,
                            bool checkSight = true);
  static constexpr float RECRUIT_MIN = 0.5f;
  static constexpr float RECRUIT_MAX = 60.0f;
  static constexpr float RECRUIT_OFF_LINE = 2.0f;
  // ---- The player's squad orders (the strategy screen and the call button) ----
  // Regroup on the player, the order marker hidden, the call gesture.
  void SquadOrderRegroup();
  // Into the vehicle; accepted, it becomes the squad vehicle.
  void SquadOrderEnterVehicle(Vehicle* vehicle);
  // An unclaimed vehicle is entered; one the player's squad may take over is commandeered.
  void SquadOrderCommandeerVehicle(Vehicle* vehicle);
  void SquadOrderExitVehicle(Vehicle* vehicle);
  // Ungroup and move to the spawn point (or position), the marker showing the order.
  void SquadOrderAttack(SpawnPoint* point);
  void SquadOrderDefend(SpawnPoint* point);
  void SquadOrderGoto(const Vector3& position);
  // Issues an aimed-at order point: its own callback, else the order of its type.
  void IssueOrderPoint(SquadOrderPoint* point);
  // Sets the weapon animator's trigger ("call" or "direct") and resets it GESTURE_TIME later.
  void PlayGesture(const char* trigger);
  static constexpr float GESTURE_TIME = 0.2f;
  static constexpr float CALL_HIGHLIGHT_TIME = 4.0f;
  static constexpr float CALL_HIGH_PRIORITY_TIME = 60.0f;
  static constexpr float CALL_RAY_LENGTH = 999999.0f;
  // The call button's release: whether an aimed-at order point may be issued (only after a full
  // hold; a quick release never does).
  bool CallMayIssueOrderPoint() const { return callHeldFull; }
  bool readyToSpawn = false;
  bool loadoutOpened = false;
  Ref<Actor> killer;
  Quaternion killCameraStartRotation;
  bool callHeldFull = false;
  bool callCancelled = false;
  bool callRegroup = false;
  bool IsOnPlayerSquad() override { return true; }
  bool HasPath() override { return true; }
  bool IsReadyToPickUpPassengers() override { return true; }
  bool IsAlert() override { return true; }
  bool IsAirborne() override { return !OnGround(); }
  // The squad the player leads, may be none.
  Squad* GetSquad() override;
  void ChangeToSquad(Squad* squad) override;
  void OnAssignedToSquad(Squad* squad) override;
  Ref<Squad> playerSquad;
  // The player's current loadout (see GetLoadout).
  LoadoutSetRef loadout;

  // ---- Scene references ----
  Ref<Camera> fpCamera, fpViewModelCamera, tpCamera;
  Ref<PlayerFpParent> fpParent;
  Ref<Transform> weaponParent, tpWeaponParent;
  Ref<Light> fpLightIntensity;
  // ---- Found at creation ----
  Ref<FirstPersonController> controller;
  Ref<CharacterController> characterController;
  Ref<Transform> fpCameraRoot;
  Vector3 fpCameraRootLocalPosition;
  // ---- Input adapters ----
  PlayerActionInput aimInput{KeelInput::KeyBinds::Aim, OptionToggle::Id::ToggleAim};
  PlayerActionInput crouchInput{KeelInput::KeyBinds::Crouch, OptionToggle::Id::ToggleCrouch};
  PlayerActionInput proneInput{KeelInput::KeyBinds::Prone};
  // ---- Flags ----
  bool AutoShot = false;
  bool firstPerson = true;
  bool inputEnabled = true;
  bool helicopterAutoHoverEnabled = false;
  bool allowPlayerControlledTpCamera = true;
  bool unlockCursorVornscriptOverride = false;
  bool allowMouseLookVornscriptOverride = true;
  bool allowExitVehicle = true;
  bool attractMode = false;
  bool inPhotoMode = false;
  float mouseSensitivity = 1.0f;
  int autoShotMaskk = ~0;
  float lqDistance = 200.0f;
  float cameraHeight = 1.53f;
  float targetCameraHeight = 1.53f;
  Ref<Camera> overrideCamera;
  // The active camera's matrices, refreshed every frame (bots farther ahead of the camera than
  // lqDistance are culled).
  Matrix4x4 activeCameraWorldToLocalMatrix = Matrix4x4::identity();
  Matrix4x4 activeCameraLocalToWorldMatrix = Matrix4x4::identity();
  // ---- Timers ----
  TimedAction useCooldown{1.0f};
  TimedAction fallGraceAction{1.0f};
  TimedAction sprintFireBlock{0.2f};
  TimedAction kickAction{0.7f};
  TimedAction kickCooldown{1.0f};
  TimedAction respawnBlock{1.0f};
  TimedAction scopeBlackoutAction{0.2f};
  TimedAction callHoldAction{0.2f};
  TimedAction photoModeDebounce{0.5f, true};
  TimedAction killCameraAction{6.0f};
  TimedAction victoryPanAction{10.0f};
  TimedAction victoryAction{16.0f};
  TimedAction attractShotAction{5.0f};

 private:
  // Algorithms of the frame, in the order they run.
  // The carried night-vision item, or the game's night vision when none is carried.
  void ToggleGoggles(Actor* a);
  void UpdateAutoShot();
  void UpdateMoverSpeeds();
  void UpdateLook();
  void UpdateSensitivity();
  void UpdateCameraHeight();
  void UpdateSlowMotion();
  void KeyCommands();
  bool Seated() const;
  bool KickDone() const { return kickAction.TrueDone(); }
  void ApplyStance(ActorStance stance, float height);
  void ResetInputAdapters();
  void UseKeys();
  void SeatKeys();
  void ApplySeatSoundMix(Seat* seat);
  void ApplySeatFov(Seat* seat);
  void ReturnCameraRoot();
  void UpdateRespawnRequest();
  void UpdateCallButton();
  // The call button's release: the picked target, order point, recruit, regroup or go-to.
  void ReleaseCall();
  void UpdateKillCameraHandOver();
  void UpdateFollowCamera(bool force);
  Routine KickRoutine();
  Routine GestureRoutine(std::string trigger);
  Routine VictoryRoutine();
  void UpdateVictoryCamera();
  void UpdateAttractMode();
  void SetBodyShadowMode(bool shadowsOnly);
  // The helicopter and plane answers share one formula; the plane's yaw sign differs.
  Vector4 AircraftInput(bool plane);
  bool callDown_ = false;
  bool callAimAtPress_ = false;
  SquadPointOrderBaseType callKind_ = SquadPointOrderBaseType::PointOrder;
  void OnMoverJump();
  void OnMoverLand();
  // The body's velocity in its last airborne physics step: what a landing is felt with (the
  // capsule's own velocity after the landing step is only what was left of that step's motion).
  Vector3 airborneVelocity_;
};

}  // namespace fp
