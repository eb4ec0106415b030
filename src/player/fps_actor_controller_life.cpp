// The player's controller around damage, death and spawn: the damage feedback, the kill camera
// hand-over and the third-person follow camera, the respawn request, the spawn resets with a
// fresh squad, the kick, the squad call button and the victory camera's centre.
#include <algorithm>
#include <limits>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "ai/squad_leader_kit.h"
#include "ai/squad_order_point.h"
#include "ai/squad_point_ui.h"
#include "ai/strategy_ui.h"
#include "core/kick_activator.h"
#include "core/game_effects.h"
#include "core/game_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_mixer.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/time.h"
#include "frontend/effect_ui.h"
#include "frontend/ingame_ui.h"
#include "frontend/kill_camera.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_ui.h"
#include "frontend/spawn_countdown_ui.h"
#include "frontend/take_damage_effect.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "modes/victory_ui.h"
#include "player/camera_sway.h"
#include "player/first_person_controller.h"
#include "player/fps_actor_controller.h"
#include "player/input_call.h"
#include "player/input_fire_stare.h"
#include "player/look_at_camera.h"
#include "player/mimic_camera.h"
#include "player/mouse_look.h"
#include "player/parent_to_main_camera.h"
#include "player/player_operation.h"
#include "player/scenery_camera.h"
#include "services/run_forever.h"
#include "vehicles/seat.h"
#include "weapons/night_vision.h"
#include "weapons/weapon.h"

namespace fp {

namespace {

using K = KeelInput::KeyBinds;

constexpr float FOLLOW_CAMERA_DISTANCE = 3.0f;
constexpr float FOLLOW_CAMERA_RADIUS = 0.3f;
// Layers 0 and 12 are the ones that can push the follow camera in; colliders on other layers are
// ignored.
constexpr int FOLLOW_CAMERA_MASK = (1 << 0) | (1 << 12);

AudioMixerSnapshot* MixSnapshot(const char* name) {
  GameEffects* fx = GameEffects::Instance();
  if (!fx) return nullptr;
  // The default snapshot hangs on GameEffects itself and needs no mixer; other names are looked up
  // in sfxMixer. A null result makes Mix do nothing.
  if (std::string_view(name) == "default") return fx->defaultSnapshot;
  return fx->sfxMixer ? fx->sfxMixer->FindSnapshot(name) : nullptr;
}

void Mix(const char* name, float seconds) {
  if (AudioMixerSnapshot* s = MixSnapshot(name)) s->TransitionTo(seconds);
}

// Takes its own copy because nth_element reorders the values. For an even count it returns the
// upper of the two middle values: 1, 2, 3, 10 gives 3, with no averaging.
float Median(std::vector<float> v) {
  if (v.empty()) return 0.0f;
  const size_t mid = v.size() / 2;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(mid), v.end());
  return v[mid];
}

}  // namespace

// ---- damage feedback

void FpsActorController::ReceivedDamage(bool, float healthDamage, float balanceDamage, const Vector3&,
                                        const Vector3& direction, const Vector3&) {
  PlayerFpParent* rig = fpParent.get();
  // A balance damage of 50 shakes with 50 / 6, about 8.3, and a count of 3, since 2.5 rounds up.
  if (rig && balanceDamage > 5.0f)
    rig->ApplyScreenshake(balanceDamage / 6.0f, static_cast<int>(Mathf::Ceil(balanceDamage / 20.0f)));
  if (rig && healthDamage > 5.0f) {
    // The draws in a fixed order (z, y, x), not left to the compiler's order of arguments.
    const float z = Random::Range(-5.0f, 5.0f);
    const float y = Random::Range(-10.0f, 10.0f);
    const float x = Random::Range(5.0f, 10.0f);
    // Yaw and roll can go either way, but x is drawn from 5 to 10, so the pitch kick has the same
    // sign for every wound.
    rig->KickCamera(Vector3(x, y, z));
  }
  if (balanceDamage > 50.0f) Deafen();
  // A hit that mostly knocks (the yellow indicator) flashes the screen blue, a wound red.
  const bool knock = healthDamage < balanceDamage && healthDamage < 2.0f;
  // For example, 1 health with 60 balance counts as a knock, while 2 health counts as a wound
  // however large the balance damage is.
  TakeDamageEffect::Play(!knock);
  if (Camera* cam = GetActiveCamera()) {
    // The direction runs with the blow, so its negative points back to the source. In camera space
    // the indicator's angle is relative to where the player looks.
    const Vector3 local = cam->transform()->InverseTransformDirection(-direction);
    if (IngameUi* hud = IngameUi::instance.get()) hud->ShowDamageIndicator(DamageIndicatorAngle(local), knock);
  }
}

// ---- cameras

void FpsActorController::ThirdPersonCamera() {
  // Recorded even while an override camera is in force, so CancelOverrideCamera knows to come back
  // to third person.
  firstPerson = false;
  if (overrideCamera) return;
  if (Camera* c = fpCamera.get()) c->SetEnabled(false);
  if (Camera* c = fpViewModelCamera.get()) c->SetEnabled(false);
  if (Camera* c = tpCamera.get()) c->SetEnabled(true);
  EnableThirdPersonRenderingMode();
}

void FpsActorController::FirstPersonCamera() {
  EnableCameras();
  if (!overrideCamera) EnableFirstPersonRenderingMode();
}

void FpsActorController::SetOverrideCamera(Camera* camera) {
  DisableCameras();
  if (Camera* previous = overrideCamera.get(); previous && previous != camera) previous->SetEnabled(false);
  if (!camera) return;
  // The override view leaves out the first-person and background layers, and clears depth alone so
  // that colour already drawn behind it remains.
  camera->cullingMask &= ~((1 << FIRST_PERSON_LAYER) | (1 << BACKGROUND_LAYER));
  camera->clearFlags = CameraClearFlags::Depth;
  overrideCamera = camera;
  camera->SetEnabled(true);
}

void FpsActorController::CancelOverrideCamera() {
  Camera* o = overrideCamera.get();
  if (!o) return;
  o->SetEnabled(false);
  // Has to be cleared before the view is restored: ThirdPersonCamera returns early while an
  // override is set, and FirstPersonCamera would leave the body's rendering mode alone.
  overrideCamera.reset();
  if (firstPerson) FirstPersonCamera();
  else ThirdPersonCamera();
}

void FpsActorController::StartRagdoll() {
  ResetInputAdapters();
  ThirdPersonCamera();
}

void FpsActorController::GettingUp() {
  Actor* a = actor.get();
  // When the actor has a transform of its own, the controller is brought to where the ragdoll
  // ended up. When they share one, there is nothing to catch up with.
  if (a && a->ragdoll && a->transform() != transform()) transform()->SetPosition(a->ragdoll->transform()->position());
}

void FpsActorController::EndRagdoll() {
  fallGraceAction.Start();
  FirstPersonCamera();
}

// The follow camera: behind the view, pulled in where geometry is in the way.
void FpsActorController::UpdateFollowCamera(bool force) {
  Camera* tp = tpCamera.get();
  Actor* a = actor.get();
  if (!tp || !fpCamera || !a) return;
  Transform* t = tp->transform();
  t->SetRotation(fpCamera->transform()->rotation());
  // After a death the camera still turns with the view but stays where it is. Die passes force to
  // place it once.
  if (a->dead && !force) return;
  // The cast starts half a unit above the body's centre. If it hits, the camera sits 0.15 off the
  // contact point along the surface normal; otherwise it sits the full 3 units back.
  const Vector3 origin = a->CenterPosition() + Vector3(0.0f, 0.5f, 0.0f);
  const Vector3 back = -t->forward();
  RaycastHit hit;
  if (Physics::SphereCast(origin, FOLLOW_CAMERA_RADIUS, back, hit, FOLLOW_CAMERA_DISTANCE, FOLLOW_CAMERA_MASK,
                          QueryTriggerInteraction::Ignore))
    t->SetPosition(hit.point + hit.normal * 0.15f);
  else
    t->SetPosition(origin + back * FOLLOW_CAMERA_DISTANCE);
}

// The third-person view turns from where the player looked at the death to the killer, and
// narrows on it, while the kill camera runs.
void FpsActorController::UpdateKillCameraHandOver() {
  Actor* k = killer.get();
  Camera* tp = tpCamera.get();
  Transform* root = fpCameraRoot.get();
  if (!k || !tp || !root) return;
  const float r = killCameraAction.Ratio();
  const Vector3 target = k->Position() + Vector3(0.0f, 1.0f, 0.0f);
  const Vector3 to = target - root->position();
  if (to.sqrMagnitude() > 1e-6f) {
    // The turn starts at 10% of the kill camera's time and is complete at about 27%, where (r -
    // 0.1) * 6 reaches 1.
    const float s = Mathf::SmoothStep(0.0f, 1.0f, Mathf::Clamp01((r - 0.1f) * 6.0f));
    // Blends from the rotation stored at the death, not from the current one, so the pose depends
    // on the ratio alone and not on the frame rate.
    root->SetRotation(Quaternion::Slerp(killCameraStartRotation, Quaternion::LookRotation(to), s));
  }
  const float distance = to.magnitude();
  // The farther the killer, the narrower the view: 45 degrees at 10 units, about 5.7 at 100. The
  // minimum keeps a close killer from widening it beyond the default.
  const float narrow = Mathf::Min(DEFAULT_FOV, Mathf::Atan2(10.0f, distance) * Mathf::Rad2Deg);
  // One pulse of the sine: the zoom begins at r = 0.2, is full from about 0.28 to 0.58 and is gone
  // by about 0.65. After that the sine is negative, SmoothStep clamps it to 0 and the default
  // field of view holds.
  const float blend =
      Mathf::SmoothStep(0.0f, 1.0f, 2.0f * Mathf::Sin(2.0f * Mathf::PI * Mathf::Clamp01((r - 0.2f) * 1.1f)));
  tp->fieldOfView = Mathf::Lerp(DEFAULT_FOV, narrow, blend);
}

// ---- death and spawn

void FpsActorController::Die(Actor* killedBy) {
  // The player's night vision goes off with the death: the carried goggles, else the game's own.
  if (NightVision::isEnabled) {
    // The loop runs through all the weapons, so if several goggles are carried the last one is
    // taken.
    NightVision* goggles = nullptr;
    if (Actor* a = actor.get())
      for (const Ref<Weapon>& w : a->weapons)
        if (auto* n = dynamic_cast<NightVision*>(w.get())) goggles = n;
    if (!goggles && GameManager::instance)
      goggles = dynamic_cast<NightVision*>(GameManager::instance->defaultNightVisionGoggles.get());
    if (goggles) goggles->ForceDisable();
  }
  // Withdraws any earlier spawn request. SelectedSpawnPoint returns null until
  // UpdateRespawnRequest sets this again, which it does not do before respawnBlock has run out.
  readyToSpawn = false;
  respawnBlock.Start();
  StrategyUi::HideSquadOrderMarker();
  SquadPointUi::Hide(false);
  if (Squad* squad = playerSquad.get()) squad->DropMember(this);
  playerSquad.reset();
  ThirdPersonCamera();
  // Forced because the actor may already be marked dead, in which case an ordinary update would
  // turn the camera without placing it behind the body.
  UpdateFollowCamera(true);
  // A death with no killer, by the player's own hand or after the game is over gets the suicide
  // screen and starts no camera hand-over.
  if (killedBy && killedBy != actor.get() && !GameManager::gameOver) {
    KillCamera::RenderKillCamera(killedBy);
    KillCamera::Show(killedBy, "Info about stuff");
    // The starting point of the blend in UpdateKillCameraHandOver, taken before that begins to
    // turn the camera root.
    if (fpCamera) killCameraStartRotation = fpCamera->transform()->rotation();
    killer = killedBy;
    killCameraAction.Start();
  } else {
    KillCamera::ShowSuicide();
  }
  SpawnCountdownUi::OnDeath();
  RunForever::OnPlayerDeath();
  Mix("default", 4.0f);
}

void FpsActorController::UpdateRespawnRequest() {
  Actor* a = actor.get();
  if (!a || !a->dead || !respawnBlock.TrueDone()) return;
  if (!KeelInput::GetButtonDown(K::Fire) && !PlayerOperation::IsFirePressed()) return;
  // A mode can switch the default respawn off; with no mode present the request goes through.
  if (GameModeBase* mode = GameModeBase::instance.get(); mode && !mode->allowDefaultRespawn) return;
  readyToSpawn = true;
  RunForever::ShowFullAdIfAllow();
}

SpawnPoint* FpsActorController::SelectedSpawnPoint() {
  // None while spectating, before the loadout screen was ever open, or until the player asked to
  // spawn; then the minimap's choice when it is the player's team's.
  Actor* a = actor.get();
  if (!a || GameManager::IsSpectating() || !LoadoutUi::HasBeenOpen() || !readyToSpawn) return nullptr;
  SpawnPoint* s = MinimapUi::SelectedSpawnPoint();
  // Ownership is checked at the time of asking, so a point chosen earlier and since lost to the
  // other team gives null.
  return s && s->owner == a->team ? s : nullptr;
}

void FpsActorController::SpawnAt(const Vector3& position, const Quaternion& rotation) {
  KillCamera::Hide();
  killCameraAction.Stop();
  // Without a killer UpdateKillCameraHandOver returns at once, so it cannot go on turning the new
  // life's view towards the old one.
  killer.reset();
  EffectUi::FadeIn(EffectUi::FadeType::EyeAndFullScreen, 0.3f, Color::black());
  // Must come before FirstPersonCamera below, which does not hide the body while an override is
  // set.
  CancelOverrideCamera();
  if (SceneryCamera* scenery = SceneryCamera::instance.get()) scenery->DisableCamera();
  SetPositionAndRotation(position, rotation);
  if (FirstPersonController* m = controller.get()) {
    m->ResetVelocity();
    m->ResetSliding();
  }
  // Started at the spawn too, so a kick is not possible until one full cooldown has passed.
  kickCooldown.Start();
  fallGraceAction.Start();
  allowPlayerControlledTpCamera = true;
  FirstPersonCamera();
  ForceChangeStance(ActorStance::Stand);
  attractMode = false;
  allowExitVehicle = true;
  // The hand-over after a death writes the camera root's rotation directly; clearing it lines the
  // view up with the body again.
  if (Transform* root = fpCameraRoot.get()) root->SetLocalRotation(Quaternion::identity());
  if (PlayerFpParent* rig = fpParent.get()) {
    rig->ResetRecoil();
    rig->ResetCameraOffset();
  }
  ResetInputAdapters();
  helicopterAutoHoverEnabled = false;
  // Die has already left the squad, so this matters for a spawn without a death before it. Either
  // way the player starts in a new squad of one.
  if (Squad* old = playerSquad.get()) old->DropMember(this);
  playerSquad = Squad::Create({this});
  // Current and target height are set together, so the eye starts at standing height with no
  // leftover difference to ease out.
  cameraHeight = targetCameraHeight = 1.53f;
  if (Transform* root = fpCameraRoot.get()) root->SetLocalPosition(Vector3(0.0f, cameraHeight, 0.0f));
  Mix("default", 1.0f);
}

// ---- kick

void FpsActorController::StartKick() {
  Actor* a = actor.get();
  // No kick while dead, seated, on a ladder or still cooling down. KickRoutine starts the cooldown
  // itself, so it counts from the beginning of the kick and not from the hit.
  if (!a || a->dead || a->seat || a->ladder || !kickCooldown.TrueDone()) return;
  StartRoutine(KickRoutine());
}

Routine FpsActorController::KickRoutine() {
  kickCooldown.Start();
  kickAction.Start();
  Weapon* w = actor ? actor->activeWeapon.get() : nullptr;
  if (w && w->animator) w->animator->SetTrigger("kick");
  if (PlayerFpParent* rig = fpParent.get()) rig->KickCamera(Vector3(0.0f, 3.0f, 0.0f));
  co_await Wait::Seconds(0.15f);
  if (PlayerFpParent* rig = fpParent.get()) rig->KickCamera(Vector3(0.0f, -8.0f, 0.0f));
  co_await Wait::Seconds(0.1f);
  // Looked up afresh after the waits: in the 0.25 seconds since the kick began the player may have
  // died, fallen over or lost the actor, and then nothing is hit.
  Actor* a = actor.get();
  if (!a || a->fallenOver || a->dead || !fpCamera) co_return;
  const Transform* view = fpCamera->transform();
  RaycastHit hit;
  if (Physics::SphereCast(view->position(), KICK_RADIUS, view->forward(), hit, KICK_RANGE, KICK_MASK,
                          QueryTriggerInteraction::Ignore))
    KickHit(hit);
}

bool FpsActorController::KickHit(const RaycastHit& hit) {
  // The result tells whether something was struck, not whether it was hurt: it is false just when
  // the collider or the camera is missing.
  Collider* c = hit.collider;
  if (!c || !fpCamera) return false;
  const Vector3 forward = fpCamera->transform()->forward();
  const Vector3 impulse = forward * KICK_FORCE;
  const int layer = c->gameObject()->layer();
  // Tested first, so a collider on this layer is neither pushed nor damaged, even when no
  // activator is found for it.
  if (layer == LevelSystem::KickActivator::LAYER) {
    if (LevelSystem::KickActivator* activator = LevelSystem::KickActivator::Find(c->gameObject())) activator->Trigger();
    return true;
  }
  // Ordinary objects: a loose body is pushed at the contact point, so an off-centre kick also
  // spins it, and fixed geometry simply absorbs the kick.
  if (!Hitbox::IsHitboxLayer(layer)) {
    if (Rigidbody* body = c->attachedRigidbody()) body->AddForceAtPosition(impulse, hit.point, ForceMode::Impulse);
    return true;
  }
  Hitbox* box = c->GetComponent<Hitbox>();
  Actor* target = box ? dynamic_cast<Actor*>(box->parent.get()) : nullptr;
  if (!target) return true;
  // A corpse takes the push but no damage, and may give up an ammo reserve if the actor still
  // allows one.
  if (target->dead) {
    if (Rigidbody* body = c->attachedRigidbody()) body->AddForceAtPosition(impulse, hit.point, ForceMode::Impulse);
    if (target->CanSpawnAmmoReserve()) ActorManager::SpawnAmmoReserveOnActor(target);
    return true;
  }
  // The cast starts at the player's own eye and can meet the player's own hitboxes.
  if (target == actor.get()) return true;
  target->Damage(actor.get(), KICK_HEALTH_DAMAGE, KICK_BALANCE_DAMAGE, false, false, false, hit.point, forward, impulse,
                 false);
  return true;
}

// ---- squad call button

Actor* FpsActorController::FindRecruit(const Vector3& origin, const Vector3& direction, int team, const Squad* squad,
                                       bool checkSight) {
  Actor* best = nullptr;
  float bestAlong = std::numeric_limits<float>::max();
  // Normalised because the dot product below measures distance along the line only for a unit
  // vector.
  const Vector3 dir = direction.normalized();
  for (const Ref<Actor>& ref : ActorManager::AliveActorsOnTeam(team)) {
    Actor* a = ref.get();
    if (!a || a->dead) continue;
    ActorController* c = a->controller.get();
    // With no squad given, nobody is ruled out by membership.
    if (c && squad && c->GetSquad() == squad) continue;
    if (c && dynamic_cast<FpsActorController*>(c)) continue;
    if (auto* ai = dynamic_cast<AiActorController*>(c); ai && !ai->modifier.canJoinPlayerSquad) continue;
    const Vector3 to = a->CenterPosition() - origin;
    // Splits the way to the candidate into a part along the view and a part beside it. For an
    // offset of (3, 0, 10) and a view along z, along is 10 and the distance off the line is 3.
    const float along = Vector3::Dot(to, dir);
    if (along < RECRUIT_MIN || along > RECRUIT_MAX) continue;
    if ((to - dir * along).magnitude() >= RECRUIT_OFF_LINE) continue;
    // The nearest along the line wins, and on a tie the earlier one. Testing this before the sight
    // check saves a linecast for candidates that could not win.
    if (along >= bestAlong) continue;
    // Mask 1 is layer 0 alone, so colliders on other layers do not block the sight.
    if (checkSight && Physics::Linecast(origin, a->CenterPosition(), 1)) continue;
    best = a;
    bestAlong = along;
  }
  return best;
}

void FpsActorController::UpdateCallButton() {
  const bool held = KeelInput::GetButton(K::Call) || InputCall::IsPressed();
  // True on the first call with the button down; callDown_ still holds the state from the previous
  // call.
  const bool pressed = held && !callDown_;
  using Kind = SquadPointUi::SquadPointOrderBaseType;
  // 1
  if (pressed) {
    callHoldAction.Start();
    callCancelled = false;
    callHeldFull = false;
    // The aim state at the press fixes the kind of order, and step 2 compares against it for as
    // long as the button is held.
    callAimAtPress_ = InputFireStare::IsPressed();
    callKind_ = callAimAtPress_ ? Kind::TargetOrder : Kind::PointOrder;
  }
  // 2
  if (held && callDown_ && !callCancelled) {
    // The marker appears once, when the hold time is reached. A shorter press never shows it and
    // is committed as a quick order.
    if (callHoldAction.TrueDone() && !callHeldFull) {
      callHeldFull = true;
      SquadPointUi::Show(callKind_);
    }
    Camera* main = GetActiveCamera();
    // A forward y below -0.7 means looking more than about 44 degrees down, towards the player's
    // own feet.
    callRegroup = main && main->transform()->forward().y < -0.7f;
    SquadPointUi::SetDefaultText(callRegroup ? "REGROUP" : "GO TO");
    // Starting or stopping to aim during the hold cancels the order. The flag then blocks steps 2
    // and 3 until the next press, so the release issues nothing.
    if (InputFireStare::IsPressed() != callAimAtPress_) {
      SquadPointUi::Hide(false);
      SquadPointUi::PlayCancelOrderUi();
      callCancelled = true;
    }
  }
  // 3
  if (!held && callDown_ && !callCancelled) {
    if (callHeldFull) SquadPointUi::PlayCommitOrder();
    else SquadPointUi::PlayCommitOrderQuick();
    SquadPointUi::Hide(true);
    ReleaseCall();
  }
  // Updated last, since all three steps need the previous state to tell a press, a hold and a
  // release apart.
  callDown_ = held;
}

void FpsActorController::ReleaseCall() {
  Squad* squad = playerSquad.get();
  if (callKind_ == SquadPointUi::SquadPointOrderBaseType::TargetOrder) {
    // A quick press while aiming yields no target and ends here; it does not fall through to the
    // recruit and go-to orders below.
    Actor* target = callHeldFull ? SquadPointUi::GetAttackTarget() : nullptr;
    if (!target) return;
    // With others in the squad the target becomes theirs to attack. A player alone highlights it
    // and marks it as high priority for a time instead.
    if (squad && squad->members.size() > 1) {
      squad->attackTarget = target;
    } else {
      target->Highlight(CALL_HIGHLIGHT_TIME);
      target->MarkHighPriorityTarget(CALL_HIGH_PRIORITY_TIME);
    }
    return;
  }
  // An aimed-at order point, only after a full hold.
  if (SquadOrderPoint* point = callHeldFull ? SquadPointUi::GetAimingAtPoint() : nullptr) {
    IssueOrderPoint(point);
    return;
  }
  Camera* main = GetActiveCamera();
  if (!main || !actor) return;
  const Transform* t = main->transform();
  // A recruit in view joins.
  if (Actor* recruit = FindRecruit(t->position(), t->forward(), actor->team, squad)) {
    // A player without a squad gets one here, so that the recruit has something to join.
    if (!squad) {
      squad = Squad::Create({this});
      playerSquad = squad;
    }
    if (ActorController* c = recruit->controller.get()) squad->AddMember(c);
    PlayGesture("call");
    return;
  }
  // Comes after the recruit search, so somebody in the line of sight who can join takes precedence
  // over a regroup.
  if (callRegroup) {
    SquadOrderRegroup();
    return;
  }
  // Else the point looked at (the ground or the water surface, the nearer) is a go-to order.
  Vector3 point;
  float distance = 0.0f;
  // With no point under the view, for example when looking at the sky, there is neither an order
  // nor a gesture.
  if (!SquadLeaderKit::LookedAtPoint(point, distance)) return;
  SquadOrderGoto(point);
  PlayGesture("direct");
}

// ---- victory camera

Vector3 FpsActorController::VictoryCenter(const std::vector<Vector3>& spawnPoints, const std::vector<Vector3>& actors) {
  std::vector<Vector3> points = spawnPoints;
  // The actors' positions count only when there are more than VICTORY_ACTOR_COUNT of them; with
  // fewer, the spawn points decide alone.
  if (actors.size() > VICTORY_ACTOR_COUNT) points.insert(points.end(), actors.begin(), actors.end());
  std::vector<float> xs, ys, zs;
  for (const Vector3& p : points) {
    xs.push_back(p.x);
    ys.push_back(p.y);
    zs.push_back(p.z);
  }
  // The median of each axis on its own resists outliers: x values 0, 10 and 500 give 10, where the
  // mean would be 170. The result need not be one of the points.
  return Vector3(Median(xs), Median(ys), Median(zs));
}

void FpsActorController::TakeThirdPersonCameraControl() {
  if (FpsActorController* c = instance.get()) c->allowPlayerControlledTpCamera = false;
}

void FpsActorController::ReleaseThirdPersonCameraControl() {
  if (FpsActorController* c = instance.get()) c->allowPlayerControlledTpCamera = true;
}

// The match is over: the third-person camera flies out from behind the player over the battle,
// the victory graphics fade in, the sound dies away, the screen goes black and the game ends.
void FpsActorController::PlayVictoryCameraAnimation() {
  TakeThirdPersonCameraControl();
  // Needed before ThirdPersonCamera, which under an override would return without switching the
  // third-person camera on.
  CancelOverrideCamera();
  ThirdPersonCamera();
  LoadoutUi::Hide();
  Mix("end", 2.0f);
  Actor* a = actor.get();
  if (Seat* seat = a ? a->seat.get() : nullptr) seat->SwitchToThirdPersonCamera();
  EffectUi::FadeIn(EffectUi::FadeType::FullScreen, 1.0f, Color::black());
  inputEnabled = false;
  victoryCamera = true;
  DisableMovement();
  MouseLook::paused = true;
  victoryPanAction.Start();
  victoryAction.Start();
  if (IngameUi* hud = IngameUi::instance.get()) {
    hud->Hide();
    hud->SetEnabled(false);
  }
  // The path: from behind and above the player out towards the battle's centre.
  std::vector<Vector3> spawnPoints, actors;
  if (ActorManager* am = ActorManager::instance.get()) {
    for (const Ref<SpawnPoint>& sp : am->spawnPoints)
      if (sp) spawnPoints.push_back(sp->transform()->position());
    for (const Ref<Actor>& other : am->actors)
      if (other) actors.push_back(other->Position());
  }
  const Vector3 body = a ? a->Position() : transform()->position();
  const Vector3 centreOfActor = a ? a->CenterPosition() : body;
  const Vector3 ahead = a ? a->transform()->forward() : transform()->forward();
  // With no spawn points and too few actors the medians would be taken over nothing and give the
  // world origin, so a point just ahead of the player is used.
  victoryCenter = spawnPoints.empty() && actors.size() <= VICTORY_ACTOR_COUNT ? centreOfActor + ahead
                                                                              : VictoryCenter(spawnPoints, actors);
  Vector3 direction = victoryCenter - centreOfActor;
  // If the centre coincides with the player there is no direction to it, and the body's forward is
  // used.
  direction = direction.sqrMagnitude() > 1e-6f ? direction.normalized() : ahead;
  Vector3 flat(direction.x, 0.0f, direction.z);
  // A centre straight above or below leaves no horizontal part, so the heading comes from the
  // body.
  flat = flat.sqrMagnitude() > 1e-6f ? flat.normalized() : Vector3(ahead.x, 0.0f, ahead.z).normalized();
  victoryOrigin = centreOfActor - direction * VICTORY_ORIGIN_BACK + Vector3(0.0f, VICTORY_ORIGIN_UP, 0.0f);
  // Despite the name, this is where the pan ends: VictoryCameraPose moves from victoryOrigin to
  // this point.
  victoryStartPoint = centreOfActor + flat * VICTORY_PAN_DISTANCE;
  victoryLookPoint = body + flat * VICTORY_LOOK_AHEAD;
  StartRoutine(VictoryRoutine());
}

void FpsActorController::VictoryCameraPose(float r, Vector3& position, Quaternion& rotation) const {
  // Squaring the ratio delays the start: halfway through the time, 0.25 goes through SmoothStep to
  // about 0.16, so the camera has covered 16% of its path.
  const float t = Mathf::SmoothStep(0.0f, 1.0f, r * r);
  position = Vector3::Lerp(victoryOrigin, victoryStartPoint, t);
  // The look direction itself blends, so the view never rolls on the way.
  const Vector3 first = (victoryLookPoint - victoryOrigin).normalized();
  // Taken from the current position, so the camera faces the centre exactly when the pan ends.
  const Vector3 last = (victoryCenter - position).normalized();
  const Vector3 look = Vector3::Lerp(first, last, t);
  // Two opposite directions can cancel out in the blend. The view then goes straight to the
  // centre, or to identity when the camera stands on it.
  if (look.sqrMagnitude() > 1e-6f) rotation = Quaternion::LookRotation(look);
  else rotation = last.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(last) : Quaternion::identity();
}

void FpsActorController::UpdateVictoryCamera() {
  Camera* tp = tpCamera.get();
  if (!tp) return;
  Vector3 position;
  Quaternion rotation;
  // The pose is computed anew from the ratio alone, so nothing accumulates from frame to frame.
  VictoryCameraPose(victoryPanAction.Ratio(), position, rotation);
  tp->transform()->SetPositionAndRotation(position, rotation);
}

Routine FpsActorController::VictoryRoutine() {
  co_await Wait::Seconds(5.0f);
  if (VictoryUi* ui = VictoryUi::instance.get()) ui->FadeInVictoryGraphics();
  // The fade lasts as long as the wait after it, so the sound reaches its end just as the screen
  // starts to darken, 14 seconds in.
  Mix("zero", 9.0f);
  co_await Wait::Seconds(9.0f);
  EffectUi::FadeOut(EffectUi::FadeType::FullScreen, 3.0f, Color::black());
  // The fade to black takes 3 of these 4.5 seconds; the game ends after 1.5 seconds of black, 18.5
  // seconds after the start.
  co_await Wait::Seconds(4.5f);
  GameManager::OnGameEnded();
}

}  // namespace fp
