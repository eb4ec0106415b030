/*
 * Runs a soldier's life on two bodies, an animated one and a ragdoll, and keeps the per-frame
 * values others read. Awake gathers both bodies' renderers and colliders into lists that Show,
 * Hide and the hitbox methods switch. SpawnAt clears what the previous life left and only then
 * marks the actor alive. A fall moves control to the ragdoll in FallOver; FallenOverFrame waits
 * for rest, and the getting-up methods lead back, with fallenOver and isGettingUp marking the
 * stage. RefreshCachedValues copies position, velocity and armour, so readers of those copies see
 * the state of the last refresh.
 */
#include "actors/actor.h"

#include <exception>

#include "actors/active_raggy.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "actors/ladder.h"
#include "ai/ai_actor_controller.h"
#include "engine/anim/animator.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "frontend/actor_info.h"
#include "frontend/ingame_ui.h"
#include "core/multi_lang_const.h"
#include "core/game_manager.h"
#include "engine/runtime/time.h"
#include "modes/game_mode_base.h"
#include "player/fps_actor_controller.h"
#include "scripting/vornscript_manager.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

// Each use first checks that layerCount() exceeds this index, so an animator with two layers or
// fewer is left alone.
constexpr int WEAPON_LAYER = 2;

}  // namespace

Actor::Actor() { SetName("Actor"); }

void Actor::Awake() {
  ActiveRaggy* raggy = ragdoll.get();
  Animator* anim = animator.get();
  // A controller already on the animator is kept. When loading fails the error is only logged, and
  // SetAnimatorBool and SetAnimatorFloat then do nothing because hasController() stays false.
  if (anim && !animatorController.empty() && !anim->hasController()) {
    std::string error;
    if (auto c = RuntimeAnimatorController::SharedBuiltIn(animatorController, &error)) anim->SetRuntimeAnimatorController(c);
    else Log::Error("Actor " + (gameObject() ? gameObject()->name() : std::string()) + ": " + error);
  }
  // 1. The ragdoll's lists are built while its body is still active: its own creation hook runs
  //    first if it has not yet (it then deactivates the body), and Init runs again as ours.
  if (raggy) {
    GameObject* ragdollRoot = raggy->ragdollObject.get();
    if (!raggy->created()) raggy->Awake();
    // Read after the creation hook, since that hook deactivates the body; the state put back below
    // is the one the hook left.
    bool wasActive = ragdollRoot && ragdollRoot->activeSelf();
    // 3. The ragdoll body's renderers are gathered while it is on.
    if (ragdollRoot) ragdollRoot->SetActive(true);
    raggy->Init();
    ragdollBodyRenderers.clear();
    ragdollColliders.clear();
    if (ragdollRoot) {
      for (Renderer* r : ragdollRoot->GetComponentsInChildren<Renderer>(false)) ragdollBodyRenderers.emplace_back(r);
      for (Collider* c : ragdollRoot->GetComponentsInChildren<Collider>(false)) ragdollColliders.emplace_back(c);
      skinnedRendererRagdoll = ragdollRoot->GetComponentInChildren<SkinnedMeshRenderer>(false);
      ragdollRoot->SetActive(wasActive);
    }
    if (Animator* a = raggy->animator.get()) skinnedRenderer = a->gameObject()->GetComponentInChildren<SkinnedMeshRenderer>(false);
    bodyRenderers = raggy->animatedRenderers;
    hitboxColliders = raggy->animatedColliders;
    // 4. Accessories follow the body in use; a fall in progress is over once the ragdoll takes it.
    raggy->OnStartRagdoll = [this] {
      ShowAccessories(false);
      wasFalling = false;
    };
    raggy->OnEndRagdoll = [this] { ShowAccessories(true); };
    // 5.
    if (GameObject* a = raggy->animatedObject.get()) animatedRoot = a->transform();
  }
  // An ik set by the template wins. The lookup needs animatedRoot, so it has to follow the ragdoll
  // block.
  if (!ik && animatedRoot) ik = animatedRoot->gameObject()->GetComponent<ActorIk>();
  // The animator stays off until SpawnAt enables it.
  if (anim) anim->SetEnabled(false);
  // 6.
  restLocalPosition = transform()->localPosition();
  initialParent = transform()->parent();
  // 7. Exactly the bots' controller makes a bot.
  ActorController* c = controller.get();
  // typeid compares the exact class: a controller derived from AiActorController gives false here,
  // where a dynamic_cast would accept it.
  aiControlled = c && typeid(*c) == typeid(AiActorController);
  // 8.
  dead = true;
  // 9.
  rigidbody = GetComponent<Rigidbody>();
}

// The player spawns before this first frame, so the HUD, which showed the template's health at
// the spawn, is told the player's own.
void Actor::Start() {
  if (!aiControlled) {
    // maxHealth is set as well because every later SpawnAt refills health from it.
    health = PLAYER_HEALTH;
    maxHealth = PLAYER_HEALTH;
    if (IngameUi* hud = IngameUi::instance.get()) hud->SetHealth(health);
  }
}

void Actor::SetTeam(int newTeam) {
  // Stored before the manager is told, because the manager receives only the pointer and must find
  // the new team on the actor.
  team = newTeam;
  ActorManager::OnSetTeam(this);
}

// Brings the actor to life at the position, keeping only the yaw of the rotation so that he stands
// upright. A null loadout is replaced by the game mode's choice, and stays null when there is no
// mode. The loadout is equipped while dead is still true. The caches are refreshed before
// onActorSpawn is raised, so its handlers read the new position and not the previous life's.
void Actor::SpawnAt(const Vector3& position, const Quaternion& rotation, const LoadoutSetRef* loadout) {
  // 1.
  const Quaternion yaw = Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
  ActiveRaggy* raggy = ragdoll.get();
  Animator* anim = animator.get();
  ActorController* c = controller.get();
  // 2.
  if (anim) anim->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
  // If the ragdoll is not in its Animate state yet, this sets only autoDisableColliders. The
  // second call near the end runs after SwitchToAnimated.
  EnableHitboxColliders();
  if (raggy) {
    raggy->SetDrive(700.0f, 3.0f);
    raggy->SetControl(true);
    raggy->SwitchToAnimated();
  }
  // 3.
  hasSpawnedAmmoReserve = isInvulnerable = hasHeroArmor = makesProximityMovementNoise = false;
  immersedInWater = feetAreInWater = false;
  visibilityDistanceModifier = 0.0f;
  bobOffset = 0.0f;
  // 4.
  swimAction.Stop();
  climbAction.Stop();
  climbCooldownAction.Start();
  combatAction.StartLifetime(3.0f);
  // 5.
  stance = Stance::Stand;
  if (c) c->ForceChangeStance(Stance::Stand);
  // 6.
  if (autoMoveActor) SetPositionAndRotation(position, yaw);
  // 7.
  weaponImposterRenderers.clear();
  // 8.
  if (!loadout)
    if (GameModeBase* mode = GameModeBase::instance.get()) loadout = mode->GetLoadout(this);
  // 9.
  const LoadoutPickStrategyRef* strategy = nullptr;
  if (aiControlled)
    if (auto* ai = dynamic_cast<AiActorController*>(c)) strategy = ai->loadoutStrategy;
  // Handlers run before EquipLoadout reads the same two pointers. Either can be null: the strategy
  // is null for the player, the loadout when neither caller nor mode gave one.
  VornscriptManager::events().onActorSelectedLoadout.Invoke(this, loadout, strategy);
  // The fp:: is needed because the member ActorInfo hides the class of the same name.
  if (aiControlled)
    if (fp::ActorInfo* panel = ActorInfo.get()) {
      // A name is data (a names file, a mod): its markup is shown as typed, never interpreted.
      if (Text* label = panel->ActorName.get()) {
        label->supportRichText = false;
        label->SetText(multiLangConst::GetValue(gameObject()->name()));
      }
      if (Image* bar = panel->ActorHealth.get()) bar->SetFillAmount(1.0f);
    }
  // 10.
  EquipLoadout(loadout, strategy);
  // 12.
  parachuteDeployed = false;
  ladder.reset();
  moving = false;
  // 13.
  fallenOver = false;
  if (anim) {
    anim->SetEnabled(true);
    if (anim->layerCount() > WEAPON_LAYER) anim->SetLayerWeight(WEAPON_LAYER, 0.0f);
    anim->SetTrigger("reset");
  }
  // 14.
  dead = false;
  balance = maxBalance;
  health = maxHealth;
  // 15.
  if (c) {
    // The controller is called once the actor is alive with full health and balance, and it gets
    // the yaw-only rotation.
    c->EnableInput();
    c->SpawnAt(position, yaw);
  }
  // 16.
  isGettingUp = needsResupply = false;
  weaponLayerWeight = 1.0f;
  parachuteOpenAction.Stop();
  if (c) c->EnableMovement();
  // Starts from the spawn point, so no height from the previous life is carried over.
  lastGroundHeight = position.y;
  heavyHitAction.Stop();
  groundedAction.Start();
  // 17.
  SetAnimatorBool("dead", false);
  SetAnimatorBool("seated", false);
  SetAnimatorBool("reloading", false);
  SetAnimatorBool("climbing", false);
  // 18.
  Show();
  Unfreeze();
  EnableHitboxColliders();
  // 19.
  if (!aiControlled)
    if (IngameUi* hud = IngameUi::instance.get()) {
      hud->Show();
      hud->SetHealth(std::max(0.0f, health));
    }
  // 20.
  ActorManager::SetAlive(this);
  // 21.
  RefreshCachedValues();
  // 22.
  VornscriptManager::events().onActorSpawn.Invoke(this);
  // 23.
  if (GameObject* marker = Jiantou.get()) marker->SetActive(false);
}

// Reverses Deactivate without a respawn: health, position and weapons stay as they are, and dead
// becomes false whatever it was before.
void Actor::Activate() {
  Show();
  Unfreeze();
  EnableHitboxColliders();
  isDeactivated = false;
  dead = false;
  ActorManager::SetAlive(this);
}

// Sets both dead and isDeactivated, so IsReadyToSpawn() is false and the actor does not count as
// waiting for a respawn.
void Actor::Deactivate() {
  Hide();
  Freeze();
  DisableHitboxColliders();
  isDeactivated = true;
  dead = true;
  ActorManager::SetDead(this);
  // A frozen actor's frame no longer writes its record, so the record learns it here.
  if (ActorData* record = ActorManager::DataOf(this)) {
    record->dead = true;
    record->canCaptureFlag = false;
  }
}

void Actor::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  // The player's controller does the whole move, and the hit zones and bob height are not touched
  // here. With another kind of controller the general path below is taken.
  if (!aiControlled) {
    if (auto* player = dynamic_cast<FpsActorController*>(controller.get())) {
      player->SetPositionAndRotation(position, rotation);
      return;
    }
  }
  bool wereOn = DisableHitboxColliders();
  transform()->SetPositionAndRotation(position, rotation);
  // The bob height jumps along with the body, so the old place's height is not kept as the
  // reference.
  lastBobHeight = position.y;
  // Hit zones that were off stay off. An empty list always reports "not on", so it is tested
  // separately; otherwise autoDisableColliders, cleared by the disabling call, would stay false.
  if (wereOn || hitboxColliders.empty()) EnableHitboxColliders();
}

void Actor::Show() {
  // While limp, the animated body must stay hidden or both bodies would be drawn. The ragdoll's
  // renderers are enabled in either state.
  const bool ragdolled = ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll;
  for (const Ref<Renderer>& r : bodyRenderers)
    if (r) r->SetEnabled(!ragdolled);
  for (const Ref<Renderer>& r : ragdollBodyRenderers)
    if (r) r->SetEnabled(true);
  if (ragdoll) ragdoll->controlRenderers = true;
  isRendered = true;
  if (Weapon* w = activeWeapon.get()) w->Show();
}

void Actor::Hide() {
  for (const Ref<Renderer>& r : bodyRenderers)
    if (r) r->SetEnabled(false);
  for (const Ref<Renderer>& r : ragdollBodyRenderers)
    if (r) r->SetEnabled(false);
  if (ragdoll) ragdoll->controlRenderers = false;
  isRendered = false;
  if (Weapon* w = activeWeapon.get()) w->Hide();
}

void Actor::Freeze() {
  isFrozen = true;
  // Unfreeze does not bring wasFiring back, so firing has to begin anew after a freeze.
  if (activeWeapon && wasFiring) wasFiring = false;
  if (Animator* a = animator.get()) a->speed = 0.0f;
}

void Actor::Unfreeze() {
  isFrozen = false;
  // Sets the speed to 1, not to the value it had before Freeze; another playback speed is lost.
  if (Animator* a = animator.get()) a->speed = 1.0f;
}

// The flag is set in every state, but the colliders are switched on only for an animated body or
// an actor without a ragdoll, so a limp body is not hit through its animated zones.
void Actor::EnableHitboxColliders() {
  if (ragdoll) ragdoll->autoDisableColliders = true;
  if (!ragdoll || ragdoll->state == ActiveRaggy::State::Animate)
    for (const Ref<Collider>& c : hitboxColliders)
      if (c) c->SetEnabled(true);
}

bool Actor::DisableHitboxColliders() {
  // Must be read before the loop, which changes the very state it reports.
  const bool wereOn = HitboxCollidersAreEnabled();
  if (ragdoll) ragdoll->autoDisableColliders = false;
  for (const Ref<Collider>& c : hitboxColliders)
    if (c) c->SetEnabled(false);
  return wereOn;
}

bool Actor::HitboxCollidersAreEnabled() const {
  // The first collider speaks for the whole list, which holds because the enabling and disabling
  // methods switch the list as one. An empty list or a vanished first collider counts as off.
  return !hitboxColliders.empty() && hitboxColliders[0] && hitboxColliders[0]->enabled();
}

// ---- falling over and getting up

void Actor::FallOver() {
  // With Iskulou set nothing changes: no ragdoll, no timers, and the seat is kept.
  if (Iskulou) return;
  // A seated body is thrown out before it goes limp.
  if (IsSeated()) LeaveSeat(true);
  ladder.reset();
  SetAnimatorBool("ragdolled", true);
  fallenOver = true;
  // The limp body starts with the velocity of the last refresh, so a running soldier tumbles
  // onward instead of dropping on the spot.
  if (ActiveRaggy* raggy = ragdoll.get()) raggy->Ragdoll(cachedVelocity);
  if (ActorController* c = controller.get()) {
    c->DisableInput();
    c->StartRagdoll();
  }
  if (Animator* a = animator.get())
    if (a->layerCount() > WEAPON_LAYER) a->SetLayerWeight(WEAPON_LAYER, 1.0f);
  minRagdollTimeAction.Start();
  // A fall can interrupt getting up. Were isGettingUp left true, FallenOverFrame would return
  // early and never time the new rest.
  getUpAction.Stop();
  isGettingUp = false;
  // Reload and aim are ended before the weapon object is switched off; FinishGettingUp switches it
  // on again.
  if (Weapon* held = activeWeapon.get()) {
    held->CancelReload();
    held->SetAiming(false);
    held->gameObject()->SetActive(false);
  }
}

void Actor::KnockOver(const Vector3& force) {
  // A body that is already limp gets neither a new fall nor the force.
  if (ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll) return;
  // The fall comes first because the impulse acts on the ragdoll's main rigidbody.
  FallOver();
  ApplyRigidbodyForce(force);
}

void Actor::ApplyRigidbodyForce(const Vector3& force) {
  if (Rigidbody* rb = ragdoll ? ragdoll->MainRigidbody() : nullptr) rb->AddForce(force, ForceMode::Impulse);
}

float Actor::GetupProgress() {
  // getUpAction is started only by StartGettingUp, so its ratio says nothing about a body that is
  // still limp.
  if (ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll) return 0.0f;
  return getUpAction.Ratio();
}

void Actor::FallenOverFrame() {
  const bool tumbling = cachedVelocity.magnitude() > 2.0f;
  SetAnimatorBool(frameParameters.falling, tumbling);
  makesProximityMovementNoise = tumbling;
  ActiveRaggy* raggy = ragdoll.get();
  SetAnimatorBool(frameParameters.onBack, Iskulou || (raggy && raggy->OnBack()));
  TrackFallDamage();
  // Tested after TrackFallDamage, since the landing it charges may have killed the actor.
  if (dead) return;
  if (isGettingUp) return;
  // Any failed condition restarts the stillness timer, so all must hold without a break for its
  // 0.3 s. A body knocked over at 0 s and at rest from 1.5 s still restarts it until the 2 s
  // minimum ends, and gets up at about 2.3 s.
  if (tumbling || !minRagdollTimeAction.TrueDone() || !raggy || raggy->state != ActiveRaggy::State::Ragdoll ||
      immersedInWater || !leftWaterAction.TrueDone()) {
    ragdollStillAction.Start();
  } else if (ragdollStillAction.TrueDone() && !dead && raggy->hasControl) {
    StartGettingUp();
  }
}

// fallenOver stays true here; together with isGettingUp it marks the time between the ragdoll's
// end and FinishGettingUp.
void Actor::StartGettingUp() {
  if (ActiveRaggy* raggy = ragdoll.get()) raggy->Animate();
  if (ActorController* c = controller.get()) c->GettingUp();
  getUpAction.Start();
  isGettingUp = true;
  SetAnimatorBool("ragdolled", false);
  combatAction.StartLifetime(25.0f);
}

void Actor::GettingUpFrame() {
  if (!getUpAction.TrueDone()) {
    // The layer keeps full weight for the first half, then fades: ratio 0.25 gives 1.5, clamped to
    // 1; 0.75 gives 0.5; 1 gives 0.
    const float r = getUpAction.Ratio();
    if (Animator* a = animator.get())
      if (a->layerCount() > WEAPON_LAYER) a->SetLayerWeight(WEAPON_LAYER, Mathf::Clamp01((1.0f - r) * 2.0f));
    // Input returns halfway, after about 1 s of the 2 s action, before the actor counts as
    // standing.
    if (r > 0.5f)
      if (ActorController* c = controller.get()) c->EnableInput();
  } else if (isGettingUp && fallenOver) {
    FinishGettingUp();
  }
}

void Actor::GetUpAtOnce(const Vector3* position) {
  ActorController* c = controller.get();
  if (position && c) c->transform()->SetPosition(*position);
  // Reads the actor's own height after the controller's transform was moved, which need not equal
  // the given position's.
  if (position) lastBobHeight = transform()->position().y;
  if (ActiveRaggy* raggy = ragdoll.get()) raggy->SwitchToAnimated();
  if (c) {
    c->GettingUp();
    c->EnableInput();
  }
  // The same end value the fade in GettingUpFrame reaches, set at once because that fade is
  // skipped.
  if (Animator* a = animator.get())
    if (a->layerCount() > WEAPON_LAYER) a->SetLayerWeight(WEAPON_LAYER, 0.0f);
  FinishGettingUp();
}

void Actor::FinishGettingUp() {
  // The flags are cleared before EndRagdoll, so the controller finds the actor already standing.
  fallenOver = false;
  isGettingUp = false;
  climbCooldownAction.Start();
  if (ActorController* c = controller.get()) c->EndRagdoll();
  if (Weapon* held = activeWeapon.get()) {
    // The object has to be active before the weapon is told that its animator runs again.
    held->gameObject()->SetActive(true);
    held->OnWeaponAnimatorActivated();
    // A draw the fall cut short (its finishing call fell due while the weapon was put away and
    // was skipped) is finished now; else the weapon would stay drawing, never to fire again.
    if (Weapon* drawn = held->GetActiveSubWeapon(); drawn && !drawn->unholstered && !drawn->IsInvoking("UnholsterDone"))
      drawn->UnholsterDone();
  }
  combatAction.StartLifetime(25.0f);
  bobOffset = 0.0f;
}

// ---- the frame

bool Actor::ShouldDistanceCull() const {
  if (!aiControlled) return false;
  FpsActorController* pc = FpsActorController::instance.get();
  if (!pc || pc->attractMode || !pc->allowPlayerControlledTpCamera || GameManager::IsSpectating() || pc->inPhotoMode)
    return false;
  // In the camera's space z is the distance ahead. With an lqDistance of 100, a bot at z 120 or -8
  // is culled and one at -3 is kept; the 5 units behind are a margin. Sideways offset plays no
  // part.
  const Vector3 local = pc->activeCameraWorldToLocalMatrix.MultiplyPoint3x4(cachedPosition);
  return local.z > pc->lqDistance || local.z < -5.0f;
}

void Actor::DistanceCull() {
  distanceCull = ShouldDistanceCull();
  if (Weapon* w = activeWeapon.get()) {
    // Acts only when the weapon's state differs from the wanted one, so Hide and Show are not
    // repeated every frame.
    if (distanceCull && !w->IsHidden()) w->Hide();
    else if (!distanceCull && w->IsHidden()) w->Show();
  }
}

void Actor::RefreshCachedValues() {
  const bool ragdolled = ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll;
  // A limp body moves away from the actor's transform, so the ragdoll's position is used, except
  // with Iskulou set.
  cachedPosition = ragdolled && !Iskulou ? ragdoll->Position() : transform()->position();
  ActorController* c = controller.get();
  // Seated, the soldier is targeted as its vehicle, and inside an enclosed seat armoured as it.
  const Seat* s = seat.get();
  // A vehicle is found only through a seat, so v being set proves s is set; the armour line relies
  // on that when it reads s->enclosed.
  const Vehicle* v = s ? s->vehicle.get() : nullptr;
  cachedTargetType = v                          ? v->targetType
                     : c && c->IsGroupedUp()    ? TargetType::InfantryGroup
                                                : TargetType::Infantry;
  cachedVelocity = GenerateCachedVelocity();
  cachedArmorRating = v && s->enclosed ? v->armorDamagedBy : ArmorRating::SmallArms;
  highlighted = !highlightAction.TrueDone();
}

// The ragdoll's velocity while limp, otherwise the controller's, and zero without a controller.
Vector3 Actor::GenerateCachedVelocity() const {
  if (ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll) return ragdoll->Velocity();
  ActorController* c = controller.get();
  return c ? c->Velocity() : Vector3();
}

Vector3 Actor::CenterPosition() const {
  if (Iskulou) return hitboxColliders.empty() || !hitboxColliders[0] ? transform()->position() : hitboxColliders[0]->transform()->position();
  if (ActiveRaggy* raggy = ragdoll.get()) {
    // The spine is taken from the body in use, because the other one may be posed or placed
    // elsewhere. Without a spine bone the actor's transform serves.
    Transform* spine = raggy->state == ActiveRaggy::State::Ragdoll ? raggy->HumanBoneTransformRagdoll(HumanBodyBones::Spine)
                                                                    : raggy->HumanBoneTransformAnimated(HumanBodyBones::Spine);
    if (spine) return spine->position();
  }
  return transform()->position();
}

void Actor::ApplyRecoil(const Vector3& recoil) {
  if (ActorController* c = controller.get()) c->ApplyRecoil(recoil);
}

bool Actor::CanBeDamagedBy(const Weapon* weapon) const {
  if (!weapon) return false;
  // Compares enumerator values, so ArmorRating must stay ordered from weakest to strongest: a
  // weapon of value 1 harms targets of 0 and 1 but not 2. The target's side is the cached rating.
  return static_cast<int>(weapon->projectileArmorRating) >= static_cast<int>(cachedArmorRating);
}

void Actor::Highlight(float duration) {
  // IsHighlighted() reads a cached flag, so the mark shows only after the next
  // RefreshCachedValues.
  highlightAction.StartLifetime(duration);
  // A seated actor's vehicle is marked with it.
  if (IsSeated())
    if (Vehicle* v = seat->vehicle.get()) v->Highlight(duration);
}

void Actor::MarkHighPriorityTarget(float duration) { highPriorityAction.StartLifetime(duration); }

void Actor::ShiftClosestEnemyDistance() {
  // Publishes the distance gathered since the last call and starts over. If 40 was gathered, this
  // call publishes 40; a second call with nothing new publishes 9999, which then stands for no
  // enemy near.
  closestEnemyDistance = closestEnemyDistancePreShift;
  closestEnemyDistancePreShift = 9999.0f;
}

float Actor::GetBonusSprintAmount() const {
  if (combatAction.TrueDone()) return 1.0f;
  // No bonus for the first three quarters of the combat timer, then a linear rise: ratio 0.75
  // gives 0, 0.875 gives 0.5, 1 gives 1. After a spawn's 3 s timer it begins at 2.25 s, after
  // getting up (25 s) at 18.75 s.
  return Mathf::Clamp01((combatAction.Ratio() - 0.75f) * 4.0f);
}

void Actor::SetAnimatorBool(const char* name, bool value) {
  if (Animator* a = animator.get())
    if (a->hasController()) a->SetBool(name, value);
}

void Actor::SetAnimatorBool(AnimatorParameter& p, bool value) {
  if (Animator* a = animator.get())
    if (a->hasController()) a->SetBool(p, value);
}

void Actor::SetAnimatorFloat(AnimatorParameter& p, float value) {
  if (Animator* a = animator.get())
    if (a->hasController()) a->SetFloat(p, value);
}

}  // namespace fp
