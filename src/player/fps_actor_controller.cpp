/*
 * Turns key bindings and touch controls into the actor's answers, such as Fire, Aiming and Crouch,
 * and passes speeds, look permission, sensitivity and stance heights on to the character mover,
 * the first-person rig and the cameras. Awake resolves the component references, applies the
 * standing stance and leaves input off until EnableInput. Update then polls the one-shot keys and
 * refreshes the frame's state, LateUpdate corrects the camera angles afterwards, and FixedUpdate
 * watches for long falls. Several answers share the same gates: a sprint, an unfinished kick, a
 * free cursor and the end of the match.
 */
#include "player/fps_actor_controller.h"

#include "ai/squad.h"
#include "frontend/ingame_menu_ui.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/strategy_ui.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_mixer.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "frontend/loadout_ui.h"
#include "modes/config_flags_ui.h"
#include "modes/game_mode_base.h"
#include "modes/scoreboard_ui.h"
#include "player/first_person_controller.h"
#include "player/input_aimer_aixs.h"
#include "player/input_cancas_root.h"
#include "player/player_fp_parent.h"
#include "player/player_operation.h"
#include "player/input_fire_stare.h"
#include "player/input_kick.h"
#include "player/input_open_loadout.h"
#include "player/input_prone.h"
#include "player/input_slowmotion.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/night_vision.h"
#include "weapons/weapon.h"
#include "world/fp_light_intensity.h"

namespace fp {

namespace {

using K = KeelInput::KeyBinds;

// A stance other than crouch or prone counts as standing, 1.7 high. ChangeStance compares these
// heights to tell whether the body is about to grow.
float StanceHeight(ActorStance s) {
  switch (s) {
    case ActorStance::Crouch: return FpsActorController::CROUCH_HEIGHT;
    case ActorStance::Prone: return FpsActorController::PRONE_HEIGHT;
    default: return FpsActorController::STAND_HEIGHT;
  }
}

// The weapon's muzzle for rays: its first muzzle, else the weapon itself.
Transform* MuzzleOf(Weapon* w) {
  // Empty slots in the muzzle list are skipped, so a missing first muzzle falls through to the
  // next one.
  for (const Ref<Transform>& m : w->configuration.muzzles)
    if (m) return m.get();
  return w->transform();
}

// The held, drawn weapon's active sub-weapon, or none.
Weapon* ActiveSubWeapon(Actor* a) {
  Weapon* w = a ? a->activeWeapon.get() : nullptr;
  if (!w) return nullptr;
  Weapon* sub = w->GetActiveSubWeapon();
  // A weapon with no active sub-weapon answers for itself, so callers see null only when nothing
  // is held.
  return sub ? sub : w;
}

}  // namespace

FpsActorController::FpsActorController() = default;

bool FpsActorController::TouchControlsUp() { return static_cast<bool>(InputCancasRoot::ins); }

void FpsActorController::Deafen() {
  if (GameManager::gameOver) return;
  GameEffects* fx = GameEffects::Instance();
  AudioMixerSnapshot* deaf = fx && fx->sfxMixer ? fx->sfxMixer->FindSnapshot("deaf") : nullptr;
  if (!deaf) return;
  deaf->TransitionTo(DEAFEN_FADE_TIME);
  // The pending return is dropped before a new one is queued, so a second blast restarts the
  // five-second wait instead of having its deafness cut short by the first blast's timer.
  CancelInvoke("Undeafen");
  Invoke("Undeafen", DEAFEN_TIME);
}

std::string FpsActorController::PlayerName() {
  std::string nick = PlayerPrefs::GetString(NICK_NAME_KEY, "");
  return nick.empty() ? UNKNOWN_PLAYER_NAME : nick;
}

void FpsActorController::Awake() {
  SingletonComponent::Awake();
  // Back to the seat's enclosed mix or the default one, unless the match is over.
  RegisterInvokable("Undeafen", [this] {
    // Seat, effects and match state are looked up when the timer fires, not when the blast hits,
    // because the player may have changed seats or the match may have ended in between.
    GameEffects* fx = GameEffects::Instance();
    if (GameManager::gameOver || !fx) return;
    Seat* seat = actor ? actor->seat.get() : nullptr;
    AudioMixerSnapshot* enclosed = fx->sfxMixer ? fx->sfxMixer->FindSnapshot("enclosed") : nullptr;
    // The enclosed mix needs both an enclosed seat and a mixer that holds the snapshot; failing
    // either, the default one is used.
    AudioMixerSnapshot* to = seat && seat->enclosed && enclosed ? enclosed : fx->defaultSnapshot;
    if (to) to->TransitionTo(8.0f);
  });
  unlockCursorVornscriptOverride = false;
  allowMouseLookVornscriptOverride = true;
  controller = GetComponent<FirstPersonController>();
  characterController = GetComponent<CharacterController>();
  // The player's capsule passes through hit zones and ragdoll bones, its own and everyone's.
  Physics::IgnoreLayerCollision(PLAYER_LAYER, HITBOX_LAYER);
  Physics::IgnoreLayerCollision(PLAYER_LAYER, RAGDOLL_LAYER);
  if (FirstPersonController* m = controller.get()) {
    // The callbacks hold a Ref and test it on each call, so a mover that outlives this controller
    // does not call into a destroyed object.
    Ref<FpsActorController> self(this);
    m->onJump = [self] {
      if (FpsActorController* c = self.get()) c->OnMoverJump();
    };
    m->onLand = [self] {
      if (FpsActorController* c = self.get()) c->OnMoverLand();
    };
  }
  if (!fpParent) fpParent = GetComponentInChildren<PlayerFpParent>(true);
  // The camera root comes from the rig, so the rig has to be resolved first.
  if (PlayerFpParent* rig = fpParent.get()) fpCameraRoot = rig->fpCameraRoot;
  if (Transform* root = fpCameraRoot.get()) fpCameraRootLocalPosition = root->localPosition();
  if (Camera* cam = fpCamera.get()) {
    cam->SetEnabled(false);
    cam->farClipPlane = Options::maxDrawDistance;
  }
  if (Camera* cam = tpCamera.get()) cam->farClipPlane = Options::maxDrawDistance;
  // This needs the capsule and mover references fetched above. It sets the target camera height to
  // 1.7 - 0.17 = 1.53, which equals the starting cameraHeight, so the view does not drift on the
  // first frames.
  ForceChangeStance(ActorStance::Stand);
  DisableInput();
}

void FpsActorController::Start() {
  if (!actor) return;
  // The player's soldier goes by the player's name (the stored nickname, else "Unknown Player"),
  // not by its template's copy name, on the scoreboard and in the kill feed.
  if (ScoreboardUi::instance && actor->gameObject()) actor->gameObject()->SetName(PlayerName());
  // A spectator gets no scoreboard row, although the soldier has still been renamed above.
  if (!GameManager::IsSpectating() && ScoreboardUi::instance) ScoreboardUi::AddEntryForActor(actor);
}

void FpsActorController::OnDestroy() { SingletonComponent::OnDestroy(); }

Squad* FpsActorController::GetSquad() { return playerSquad.get(); }
void FpsActorController::ChangeToSquad(Squad* squad) { playerSquad = squad; }
void FpsActorController::OnAssignedToSquad(Squad* squad) { playerSquad = squad; }

bool FpsActorController::Seated() const {
  Actor* a = actor.get();
  return a && a->seat;
}

// The pointer is free while a screen that takes clicks is up (the pause menu, the loadout,
// strategy and configure-flags screens, the scoreboard).
bool FpsActorController::IsCursorFree() const {
  return unlockCursorVornscriptOverride || IngameMenuUi::IsOpen() || LoadoutUi::IsOpen() || StrategyUi::IsOpen() ||
         ConfigFlagsUi::isOpen || ScoreboardUi::IsOpen();
}

Camera* FpsActorController::GetActiveCamera() const {
  if (Camera* o = overrideCamera.get()) return o;
  // The third-person camera counts only while it is enabled, whereas an override camera wins as
  // soon as it is set.
  if (Camera* tp = tpCamera.get(); tp && tp->enabled()) return tp;
  return fpCamera.get();
}

// The ratio is capped at 1, so zooming in slows the look but a wide view does not speed it up: 30
// degrees gives 0.5, while 60 and 90 both give 1.
float FpsActorController::GetSensitivityMultiplierFromFov(float fov) { return Mathf::Clamp01(fov / DEFAULT_FOV); }

float FpsActorController::GetStepPhase() const { return controller ? controller->StepCycle() : 0.0f; }
float FpsActorController::GetStepSpeed() const { return controller ? controller->StepSpeed() : 0.0f; }

void FpsActorController::DisableCameras() {
  if (Camera* c = fpCamera.get()) c->SetEnabled(false);
  if (Camera* c = fpViewModelCamera.get()) c->SetEnabled(false);
  if (Camera* c = tpCamera.get()) c->SetEnabled(false);
}

void FpsActorController::EnableCameras() {
  firstPerson = true;
  if (Camera* c = tpCamera.get()) c->SetEnabled(false);
  // With an override camera set the first-person cameras are not switched on, since the override
  // holds the view. firstPerson is already true by then, so the mode is recorded either way.
  if (overrideCamera) return;
  if (Camera* c = fpCamera.get()) c->SetEnabled(true);
  if (Camera* c = fpViewModelCamera.get()) c->SetEnabled(true);
}

void FpsActorController::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  Transform* body = actor ? actor->transform() : transform();
  // Only the yaw reaches the body, which keeps it upright. The requested pitch is dropped and the
  // camera root reset, so the player starts out looking level.
  const Quaternion yaw = Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
  body->SetPositionAndRotation(position, yaw);
  if (Transform* root = fpCameraRoot.get()) root->SetLocalRotation(Quaternion::identity());
  facingDirection = yaw * Vector3::forward();
}

const LoadoutSetRef* FpsActorController::GetLoadout() {
  if (LoadoutUi* ui = LoadoutUi::instance.get()) return &ui->CurrentLoadout();
  // The result points at this member, so a later call made without the loadout screen overwrites
  // what an earlier caller was given.
  loadout = WeaponManager::LoadStoredPlayerLoadout();
  return &loadout;
}

void FpsActorController::OpenLoadout() {
  if (GameManager::gameOver) return;
  const Actor* a = actor.get();
  LoadoutUi::Show(!(a && a->dead));
}

void FpsActorController::CloseLoadout() {
  LoadoutUi::Hide();
  // Ready before the mode hears of the first acceptance: a mode that spawns the player's team
  // at once (the test mode) asks for his spawn point, which is none until he is ready.
  readyToSpawn = true;
  if (!loadoutAccepted && !GameManager::IsSpectating()) {
    // Set before the mode is told, so that a CloseLoadout made from within that callback cannot
    // announce the acceptance twice.
    loadoutAccepted = true;
    if (GameModeBase* mode = GameModeBase::instance.get()) mode->PlayerAcceptedLoadoutFirstTime();
  }
}

void FpsActorController::ResetInputAdapters() {
  aimInput.Reset();
  crouchInput.Reset();
  proneInput.Reset();
}

// ---- the frame

void FpsActorController::Update() {
  Actor* a = actor.get();
  FirstPersonController* m = controller.get();
  PlayerFpParent* rig = fpParent.get();
  // 1.
  if (KeelInput::GetButtonDown(K::AutoHover)) helicopterAutoHoverEnabled = !helicopterAutoHoverEnabled;
  // 2.
  InputCancasRoot* canvas = InputCancasRoot::ins.get();
  // Switching the option off, or losing the touch canvas, clears the flag in the same frame, so
  // Fire does not go on shooting at an old hit.
  if (canvas && canvas->IsAutoShot) UpdateAutoShot();
  else AutoShot = false;
  // 4. Escape closes an open pause menu, else leaves photo mode and opens it (not in a campaign
  // whose match is over).
  if (Input::GetKeyDown(KeyCode::Escape) && photoModeDebounce.TrueDone() &&
      !(GameManager::IsPlayingCampaign() && GameManager::gameOver)) {
    if (IngameMenuUi::IsOpen()) {
      IngameMenuUi::Hide();
    } else {
      if (inPhotoMode) ExitPhotoMode();
      IngameMenuUi::Show();
    }
  }
  // 5. Attract mode, once dead and the kill camera is over.
  if (a && a->dead && killCameraAction.TrueDone() && Input::GetKey(KeyCode::LeftShift) && Input::GetKey(KeyCode::A))
    attractMode = true;
  // 7.
  UpdateMoverSpeeds();
  // 8.
  if (KeelInput::GetButtonDown(K::Crouch) && a && a->stance == ActorStance::Prone) proneInput.Reset();
  // 10.
  if (KeelInput::GetButton(K::Sprint)) crouchInput.Reset();
  // 11.
  UpdateLook();
  // 12.
  if (rig) {
    const bool prone = a && a->stance == ActorStance::Prone;
    Weapon* w = a ? a->activeWeapon.get() : nullptr;
    const bool weaponBusy = w && (w->reloading || !w->unholstered);
    // Aiming, firing, a reload, a weapon not yet drawn or a stance other than prone restarts this
    // timer. It can therefore run out only while the player lies prone with an idle weapon or
    // none.
    if ((a && a->aiming) || !prone || KeelInput::GetButton(K::Fire) || PlayerOperation::IsFirePressed() || weaponBusy)
      rig->proneCrawlAction.Start();
  }
  // 14.
  // The camera's own sun switch is off for its render while the view is in shadow; the sunlight
  // ray is cast only when the light or the switch is there to take it.
  Light* light = fpLightIntensity.get();
  auto* shade = fpCamera ? fpCamera->GetComponent<FPLightIntensity>() : nullptr;
  if (fpCamera && (light || shade)) {
    const Transform* t = fpCamera->transform();
    const bool sunlit = GameManager::IsInSunlight(t->position() + t->forward() * 0.5f);
    if (light) light->shadows = sunlit ? LightShadows::None : LightShadows::Hard;
    if (shade) shade->isInShadow = !sunlit;
  }
  // 15.
  const bool sprinting = IsSprinting();
  if (m) m->sprinting = sprinting;
  // Restarted on each sprinting frame, so Fire stays blocked until 0.2 seconds after the sprint
  // ends.
  if (sprinting) sprintFireBlock.Start();
  // 16.
  if (rig) rig->lean = Mathf::MoveTowards(rig->lean, Lean(), 8.0f * Time::deltaTime());
  // 17.
  UpdateSensitivity();
  // 18.
  if (rig) {
    if (a && a->aiming) rig->Aim();
    else rig->StopAim();
  }
  // 20. (night vision)
  if (a && !a->dead && KeelInput::GetButtonDown(K::Goggles)) ToggleGoggles(a);
  // 21.
  if (Input::GetKeyDown(KeyCode::F10))
    if (ActorManager* registry = ActorManager::Instance()) registry->debug = !registry->debug;
  if (Input::GetKeyDown(KeyCode::F8) && !IngameMenuUi::IsOpen()) TogglePhotoMode();
  // 22.
  UpdateCameraHeight();
  // 23.
  UpdateSlowMotion();
  UpdateRespawnRequest();
  // 24.
  if (inputEnabled && Time::timeScale() > 0.0f) KeyCommands();
  // 25.
  if (Camera* cam = GetActiveCamera()) {
    // The distance grows as the view narrows, because a zoomed view shows far soldiers larger: 60
    // degrees gives 200 and 30 degrees gives 400. A field of view of zero is skipped to avoid
    // dividing by it.
    if (cam->fieldOfView > 0.0f) lqDistance = 12000.0f / cam->fieldOfView;
    activeCameraWorldToLocalMatrix = cam->transform()->worldToLocalMatrix();
    activeCameraLocalToWorldMatrix = cam->transform()->localToWorldMatrix();
  }
}

void FpsActorController::ToggleGoggles(Actor* a) {
  for (const Ref<Weapon>& w : a->weapons)
    if (auto* goggles = dynamic_cast<NightVision*>(w.get())) {
      goggles->Toggle(false);
      return;
    }
  GameManager::ToggleNightVision();
}

void FpsActorController::UpdateAutoShot() {
  Actor* a = actor.get();
  Weapon* w = a ? a->activeWeapon.get() : nullptr;
  if (!w || !w->configuration.autoFireSuport) return;
  const float range = InputFireStare::IsPressed() ? 1000.0f : 200.0f;
  RaycastHit hit;
  // The ray leaves from the muzzle but runs along the view direction, so it is parallel to the
  // player's line of sight rather than on it.
  if (!Physics::Raycast(MuzzleOf(w)->position(), FacingDirection(), hit, range, autoShotMaskk)) return;
  // The collider hit may sit deep in a hierarchy, so the Actor is looked for on the root object;
  // one placed lower down is not found.
  Actor* target = hit.collider ? hit.collider->transform()->root()->GetComponent<Actor>() : nullptr;
  if (target) AutoShot = target->team != a->team && target->health > 0.0f;
}

void FpsActorController::UpdateMoverSpeeds() {
  Actor* a = actor.get();
  FirstPersonController* m = controller.get();
  if (!a || !m) return;
  const float k = a->speedMultiplier;
  m->canJump = a->stance != ActorStance::Prone;
  m->m_WalkSpeed = k * (a->stance == ActorStance::Prone ? PRONE_WALK_SPEED
                        : a->stance == ActorStance::Crouch ? CROUCH_WALK_SPEED
                                                           : STAND_WALK_SPEED);
  // The run speed is set in crouch and prone too; IsSprinting is what rules out a sprint in those
  // stances. Both speeds scale with the actor's multiplier, so 0.5 gives 1.85 for a standing walk
  // and 3.25 for a sprint.
  m->m_RunSpeed = k * BASE_SPRINT_SPEED;
  if (Animator* anim = a->animator.get()) {
    Transform* model = anim->transform();
    const Vector3 target = a->stance == ActorStance::Prone ? Vector3(0, 0, -0.6f) : Vector3::zero();
    // The model slides back 0.6 units for prone at 2 units per second, so the shift takes about
    // 0.3 seconds instead of jumping.
    model->SetLocalPosition(Vector3::MoveTowards(model->localPosition(), target, 2.0f * Time::deltaTime()));
  }
}

void FpsActorController::UpdateLook() {
  FirstPersonController* m = controller.get();
  if (!m) return;
  Actor* seated = actor && actor->seat ? actor.get() : nullptr;
  // A locked seat still lets the view turn when it grants free look while aiming and the actor is
  // aiming at that moment.
  const bool seatAllowsLook = !seatLookLocked || (seatFreeLookWhileAiming && seated && seated->aiming);
  const bool look = !IsCursorFree() && allowMouseLookVornscriptOverride && killCameraAction.TrueDone() && seatAllowsLook;
  m->SetMouseEnabled(look);
  // A locked seat turns the view back to the seat's front.
  if (seated && !seatAllowsLook)
    if (Transform* root = fpCameraRoot.get())
      root->SetLocalRotation(Quaternion::RotateTowards(root->localRotation(), Quaternion::identity(), 400.0f * Time::deltaTime()));
  if (Actor* a = actor.get()) {
    m->inWater = a->immersedInWater;
    m->waterHeight = a->waterHeight;
  }
}

void FpsActorController::UpdateSensitivity() {
  float factor = BASE_SENSITIVITY;
  Actor* a = actor.get();
  Weapon* held = a ? a->activeWeapon.get() : nullptr;
  if (held && held->unholstered) {
    Weapon* sub = ActiveSubWeapon(a);
    if (sub && sub->ShouldUseFineAim()) {
      // A scope that renders through its own camera counts with twice that camera's field of view:
      // 10 degrees becomes 20, a ratio of one third and a factor of about 1.33. Without such a
      // camera the configured aim field of view is used, so 45 degrees gives 0.75 * 4 = 3.
      const float f = sub->renderTextureCamera ? 2.0f * sub->renderTextureCamera->fieldOfView : sub->configuration.aimFov;
      factor = GetSensitivityMultiplierFromFov(f) * BASE_SENSITIVITY;
      // The weapon's own multiplier comes on top of the zoom ratio, and only while the sub-weapon
      // is really aiming.
      if (sub->aiming) factor *= sub->configuration.aimSensitivityMultiplier;
    }
  }
  mouseSensitivity = Options::GetScaledMouseSensitivity(OptionSlider::Id::MouseSensitivity) * factor;
  if (FirstPersonController* m = controller.get()) m->SetMouseSensitivity(mouseSensitivity);
}

void FpsActorController::UpdateCameraHeight() {
  Actor* a = actor.get();
  // In a seat or on a ladder the camera root is not placed by stance; writing to it here would
  // pull the view back to the standing or crouching height.
  if (a && (a->seat || a->ladder)) return;
  // At 4 units per second, going from standing (1.53) to crouching (0.93) takes 0.15 seconds.
  cameraHeight = Mathf::MoveTowards(cameraHeight, targetCameraHeight, CAMERA_CHANGE_HEIGHT_SPEED * Time::deltaTime());
  if (Transform* root = fpCameraRoot.get()) root->SetLocalPosition(Vector3(0.0f, cameraHeight, 0.0f));
}

void FpsActorController::UpdateSlowMotion() {
  if (GameManager::IsPlayingCampaign()) return;
  // The touch button, or on a desktop (no touch controls up) its key binding.
  const bool pressed = InputSlowmotion::IsPressed() || (!TouchControlsUp() && KeelInput::GetButtonDown(K::Slowmotion));
  if (!pressed) return;
  // A stopped clock also has a scale below 1. Without this check the button would take the second
  // branch below and set a game paused behind these screens running again.
  if (IngameMenuUi::IsOpen() || inPhotoMode) return;
  const float scale = Time::timeScale();
  // Exactly 1 starts slow motion, a smaller scale returns to 1, and a scale above 1 is left alone.
  if (scale == 1.0f) {
    Time::SetTimeScale(0.2f);
    Log::Info("子弹时间");
  } else if (scale < 1.0f) {
    Time::SetTimeScale(1.0f);
    Log::Info("正常");
  }
  // The physics step shrinks with the time scale, from 1/60 to 1/300 of a second at 0.2, so
  // physics still runs about sixty steps per real second and slow motion stays smooth. The sound
  // pitch below follows the same scale.
  Time::SetFixedDeltaTime(Time::timeScale() / 60.0f);
  if (GameEffects* fx = GameEffects::Instance(); fx && fx->sfxMixer) fx->sfxMixer->SetFloat("pitch", Time::timeScale());
}

void FpsActorController::KeyCommands() {
  // The loadout key toggles the loadout screen.
  if (KeelInput::GetButtonDown(K::OpenLoadout) || InputOpenLoadout::IsPressed()) {
    if (LoadoutUi::IsOpen()) CloseLoadout();
    else OpenLoadout();
  }
  // The adapters are polled here and not in Update itself, so crouch, prone and aim toggles do not
  // flip while input is disabled or time stands still.
  crouchInput.Update();
  proneInput.Update();
  aimInput.Update();
  UseKeys();
  SeatKeys();
  if (KeelInput::GetButtonDown(K::Kick) || InputKick::IsPressed()) StartKick();
  UpdateCallButton();
}

void FpsActorController::LateUpdate() {
  if (Transform* root = fpCameraRoot.get()) {
    Vector3 e = root->localEulerAngles();
    // Euler angles may read back as 0 to 360, so DeltaAngle first maps them to -180 to 180. A
    // slight upward look of 350 becomes -10 and is kept; clamped directly it would jump to 87.
    e.x = Mathf::Clamp(Mathf::DeltaAngle(0.0f, e.x), -87.0f, 87.0f);
    // A pitch past vertical can read back with a roll near 180 degrees, which would turn the view
    // upside down, so a roll that large is dropped.
    if (Mathf::Abs(Mathf::DeltaAngle(0.0f, e.z)) > 90.0f) e.z = 0.0f;
    root->SetLocalEulerAngles(e);
  }
  if (Camera* tp = tpCamera.get()) tp->fieldOfView = DEFAULT_FOV;
  // Attract mode steers the third-person camera itself: the follow camera would reset its turn
  // to the first-person view's every frame.
  if (allowPlayerControlledTpCamera && !firstPerson && !attractMode) {
    if (!killCameraAction.TrueDone()) UpdateKillCameraHandOver();
    UpdateFollowCamera(false);
  }
  if (victoryCamera) UpdateVictoryCamera();
  else if (attractMode) UpdateAttractMode();
}

void FpsActorController::FixedUpdate() {
  CharacterController* cc = characterController.get();
  if (cc && !cc->isGrounded()) airborneVelocity_ = cc->velocity();
  Actor* a = actor.get();
  if (!a) return;
  // The timer restarts on each step in which one of these holds, so it runs out only after a full
  // second of unbroken free fall.
  if (!cc || !cc->enabled() || cc->isGrounded() || a->fallenOver || a->dead || a->seat || a->immersedInWater)
    fallGraceAction.Start();
  if (a->parachuteDeployed || !fallGraceAction.TrueDone()) return;
  if (!a->fallenOver && Velocity().y < 0.0f) {
    // Balance drains at 200 per second, so half a second of falling beyond the grace time costs
    // 100. An open parachute returns above and costs nothing.
    a->balance -= 200.0f * Time::deltaTime();
    a->OnBalanceSetManually();
  }
}

// ---- mover feedback

void FpsActorController::OnMoverJump() {
  PlayerFpParent* rig = fpParent.get();
  if (Seated() || !rig) return;
  rig->positionSpring.AddVelocity(Vector3(0.0f, 0.2f, 0.0f));
  // During a sprint the rig is also pushed against the direction of travel, measured in camera
  // space and capped at length 1, so the hands seem to lag behind the jump.
  if (IsSprinting() && fpCamera)
    rig->positionSpring.AddVelocity(-Vector3::ClampMagnitude(fpCamera->transform()->InverseTransformDirection(Velocity()), 1.0f));
}

void FpsActorController::OnMoverLand() {
  PlayerFpParent* rig = fpParent.get();
  if (Seated() || !rig) return;
  // Landing at 2 units per second or slower is not felt. A fall at 4 gives (4 - 2) * 0.3 = 0.6,
  // and the cap of 2 is reached near 8.7. Sprinting doubles the value after the clamp, so the
  // strongest landing is 4.
  float k = Mathf::Clamp((-airborneVelocity_.y - 2.0f) * 0.3f, 0.0f, 2.0f);
  if (IsSprinting()) k *= 2.0f;
  rig->ApplyRecoil(Vector3(0.0f, -0.3f * k, 0.0f), true);
  rig->KickCamera(Vector3(k, 0.0f, 0.0f));
}

// ---- answers

Vector3 FpsActorController::FacingDirection() { return fpCamera ? fpCamera->transform()->forward() : facingDirection; }

Vector3 FpsActorController::Velocity() { return controller ? controller->Velocity() : Vector3::zero(); }

bool FpsActorController::IsMoving() {
  if (GameManager::gameOver) return false;
  return KeelInput::GetAxis(K::Horizontal) != 0.0f || KeelInput::GetAxis(K::Vertical) != 0.0f;
}

bool FpsActorController::OnGround() { return controller && controller->OnGround(); }

bool FpsActorController::HoldingSprint() { return KeelInput::GetButton(K::Sprint) || PlayerOperation::IsRunPressed(); }

bool FpsActorController::IsSprinting() {
  Actor* a = actor.get();
  // Fire and Lean both consult this, and Update hands it to the mover, so a condition added here
  // also changes shooting and leaning. Without an actor there is no sprint.
  return a && a->stance == ActorStance::Stand && !a->aiming && HoldingSprint() && !Seated() && KickDone();
}

bool FpsActorController::Fire() {
  if (IsSprinting() || !sprintFireBlock.TrueDone() || GameManager::gameOver) return false;
  // On a desktop, with no touch controls up, the Fire binding stands in for the touch fire button.
  const bool wants = PlayerOperation::IsFirePressed() || AutoShot || (!TouchControlsUp() && KeelInput::GetButton(K::Fire));
  // An automatic shot passes the same cursor and kick gates as a press of the button, so it does
  // not fire behind an open menu.
  return wants && !IsCursorFree() && KickDone();
}

bool FpsActorController::Aiming() {
  Actor* a = actor.get();
  const bool wants = InputFireStare::IsPressed() || aimInput.GetInput();
  // Swimming or hanging from an open parachute refuses the aim even while the button is held or
  // toggled on; the input state itself is not cleared.
  return wants && !IsCursorFree() && KickDone() && !(a && (a->IsSwimming() || a->parachuteDeployed)) &&
         !GameManager::gameOver;
}

bool FpsActorController::Reload() {
  const bool wants = KeelInput::GetButton(K::Reload) || PlayerOperation::IsReloadPressed();
  return wants && !IsCursorFree() && KickDone() && !GameManager::gameOver;
}

Vector2 FpsActorController::AimInput() { return InputAimerAixs::GetAixsDelta(); }

float FpsActorController::RangeInput() { return Input::mouseScrollDelta().y * 5.0f; }

Vector3 FpsActorController::SwimInput() {
  if (!tpCamera) return Vector3::zero();
  const Transform* t = tpCamera->transform();
  const float forward = static_cast<float>(PlayerOperation::StickX()) + KeelInput::GetAxis(K::Vertical);
  const float right = static_cast<float>(PlayerOperation::StickY()) + KeelInput::GetAxis(K::Horizontal);
  return t->forward() * forward - t->right() * right;
}

float FpsActorController::LadderInput() {
  return KeelInput::GetAxis(K::Vertical) + static_cast<float>(PlayerOperation::StickX());
}

float FpsActorController::Lean() {
  // Returning zero makes Update ease the rig upright during a sprint, even with the lean key held.
  if (IsSprinting()) return 0.0f;
  return -KeelInput::GetAxis(K::Lean);
}

bool FpsActorController::Jump() { return KeelInput::GetButton(K::Jump) || PlayerOperation::IsJumpPressed(); }
bool FpsActorController::Crouch() { return crouchInput.GetInput() || PlayerOperation::IsSquatPressed(); }
bool FpsActorController::Prone() { return proneInput.GetInput() || InputProne::IsPressed(); }
bool FpsActorController::SwitchFireMode() { return KeelInput::GetButtonDown(K::FireMode); }

bool FpsActorController::NextSightMode() {
  // The wheel changes the sight only with the modifier held, upwards here and downwards in
  // PreviousSightMode, so one notch cannot trigger both.
  return KeelInput::GetButtonDown(K::NextScope) || (KeelInput::GetButton(K::ScopeModifier) && Input::mouseScrollDelta().y > 0.0f);
}

bool FpsActorController::PreviousSightMode() {
  return KeelInput::GetButtonDown(K::PreviousScope) ||
         (KeelInput::GetButton(K::ScopeModifier) && Input::mouseScrollDelta().y < 0.0f);
}

bool FpsActorController::Countermeasures() { return KeelInput::GetButtonDown(K::Countermeasures); }

Vector2 FpsActorController::ParachuteInput() {
  return Vector2(KeelInput::GetAxis(K::Horizontal) + static_cast<float>(PlayerOperation::StickX()),
                 KeelInput::GetAxis(K::Vertical) + static_cast<float>(PlayerOperation::StickY()));
}

void FpsActorController::SetupWeaponFov(Weapon* weapon) {
  PlayerFpParent* rig = fpParent.get();
  if (!rig) return;
  Weapon* sub = weapon ? weapon->GetActiveSubWeapon() : nullptr;
  if (!sub) sub = weapon;
  // With no weapon at all the rig gets the default zoom of 45 degrees.
  rig->SetAimFov(sub ? sub->configuration.aimFov : DEFAULT_ZOOM_FOV, true);
}

void FpsActorController::ChangeAimFieldOfView(float fieldOfView) {
  if (PlayerFpParent* rig = fpParent.get()) rig->SetAimFov(fieldOfView, false);
}

void FpsActorController::DisableInput() {
  if (FirstPersonController* m = controller.get()) {
    m->DisableCharacterController();
    m->inputEnabled = false;
  }
  // Update checks this flag just before KeyCommands, so the pause menu, photo mode and slow motion
  // still respond while input is disabled.
  inputEnabled = false;
}

void FpsActorController::EnableInput() {
  if (FirstPersonController* m = controller.get()) {
    m->EnableCharacterController();
    m->inputEnabled = true;
  }
  inputEnabled = true;
}

void FpsActorController::ApplyRecoil(const Vector3& recoil) {
  if (PlayerFpParent* rig = fpParent.get()) {
    rig->ApplyRecoil(recoil, true);
    // The kick's strength comes from the caller, but the snap is read from the active sub-weapon,
    // so an attached weapon shakes the view with its own settings. With nothing held, the recoil
    // is applied without a snap.
    if (Weapon* w = ActiveSubWeapon(actor.get())) {
      const WeaponConfiguration& c = w->configuration;
      rig->ApplyWeaponSnap(c.snapMagnitude, c.snapDuration, c.snapFrequency);
    }
  }
}

bool FpsActorController::ChangeStance(ActorStance stance) {
  const float h = StanceHeight(stance);
  Actor* a = actor.get();
  const float current = StanceHeight(a ? a->stance : ActorStance::Stand);
  // Shrinking needs no room, so a lower stance skips the sweep. Staying at the same height or
  // rising is tested, and a blocked rise returns false before the capsule, camera or toggles have
  // changed.
  if (h >= current) {
    // A sphere swept up from the feet: anything it meets within the new height (bar what it
    // already touches at the start, such as the ground) is a ceiling.
    const Vector3 origin = a ? a->transform()->position() : transform()->position();
    // The sphere's centre starts at the feet and travels h - 0.36, and its radius adds 0.4, so the
    // sweep ends 0.04 above the new height: for standing, 1.34 + 0.4 = 1.74 against 1.7.
    for (const RaycastHit& hit : Physics::SphereCastAll(Ray(origin, Vector3::up()), 0.4f, h - 0.36f, STANCE_BLOCK_MASK,
                                                         QueryTriggerInteraction::Ignore))
      if (hit.distance > 0.0f) return false;
  }
  ApplyStance(stance, h);
  return true;
}

// Skips the ceiling test, so the stance is applied even under a low roof.
void FpsActorController::ForceChangeStance(ActorStance stance) { ApplyStance(stance, StanceHeight(stance)); }

void FpsActorController::ApplyStance(ActorStance stance, float h) {
  if (CharacterController* cc = characterController.get()) {
    cc->SetHeight(h);
    // Half the height as centre keeps the capsule's bottom at the feet, 0.55 for a crouch of 1.1.
    // Changing the height alone would push the capsule into the ground or lift it off.
    cc->SetCenter(Vector3(0.0f, h * 0.5f, 0.0f));
  }
  const bool prone = stance == ActorStance::Prone;
  // Prone uses its own eye height instead of the capsule's, giving 0.6 - 0.17 = 0.43 where the
  // capsule height would give 0.63. UpdateCameraHeight then moves the view there gradually.
  targetCameraHeight = (prone ? PRONE_CAMERA_HEIGHT : h) + CAMERA_STANCE_HEIGHT_OFFSET;
  if (FirstPersonController* m = controller.get()) m->SetMouseVerticalPadding(prone ? 50.0f : 3.0f);
  // Getting up by whatever route, forced changes included, clears the prone toggle; otherwise
  // Prone would keep answering true and ask for the old stance again.
  if (!prone) proneInput.Reset();
  // A crouch toggle survives entering the crouch it asked for; leaving crouch ends it.
  if (stance != ActorStance::Crouch) crouchInput.Reset();
}

void FpsActorController::DisableMovement() {
  movementEnabled = false;
  if (FirstPersonController* m = controller.get()) m->SetMovementEnabled(false);
}

void FpsActorController::EnableMovement() {
  movementEnabled = true;
  if (FirstPersonController* m = controller.get()) m->SetMovementEnabled(true);
}

// The mover's own flag decides when there is a mover; the copy kept here answers only in its
// absence.
bool FpsActorController::IsMovementEnabled() { return controller ? controller->movementEnabled : movementEnabled; }

void FpsActorController::Move(const Vector3& delta) {
  if (FirstPersonController* m = controller.get()) m->Move(delta);
}

}  // namespace fp
