/*
 * Carries a weapon from its set-up through equipping, drawing, aiming, reloading and holstering to
 * its drop. A weapon may own sub-weapons that share its user and animator; an activeSubWeaponIndex
 * of -1 means the weapon itself, and aiming, finishing a reload and holstering are passed on to
 * the active one. Drawing ends in a delayed UnholsterDone and automatic reloading starts with a
 * delayed AutoReload, so putting the weapon away or dropping it cancels pending calls. ReloadDone
 * ends in OnAmmoChanged, which brings the user, the animator and the automatic reload up to date.
 */
#include "weapons/weapon.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"
#include "player/fps_actor_controller.h"
#include "scripting/script_event_manager.h"
#include "scripting/scripted_behaviour.h"
#include "weapons/target_tracker.h"

namespace fp {

// These strings must match the parameter names in the animator controllers exactly; hashing them
// once spares the frame code the string work.
const int Weapon::RANDOM_PARAMETER_HASH = StringToHash("random");
const int Weapon::CHARGING_PARAMETER_HASH = StringToHash("charging");
const int Weapon::OVERHEAT_PARAMETER_HASH = StringToHash("overheat");
const int Weapon::SIGHT_MODE_PARAMETER_HASH = StringToHash("sight mode");
const int Weapon::SMOOTH_SIGHT_MODE_PARAMETER_HASH = StringToHash("smooth sight mode");
const int Weapon::FIRE_PARAMETER_HASH = StringToHash("fire");
const int Weapon::AIM_PARAMETER_HASH = StringToHash("aim");
const int Weapon::RELOAD_PARAMETER_HASH = StringToHash("reload");
const int Weapon::RELOADING_PARAMETER_HASH = StringToHash("reloading");
const int Weapon::RELOAD_MOTION_PARAMETER_HASH = StringToHash("reload motion");
const int Weapon::NO_AMMO_PARAMETER_HASH = StringToHash("no ammo");
const int Weapon::NO_AMMO_BLEND_PARAMETER_HASH = StringToHash("no ammo blend");
const int Weapon::LOADED_AMMO_PARAMETER_HASH = StringToHash("loaded ammo");
const int Weapon::UNHOLSTER_PARAMETER_HASH = StringToHash("unholster");
const int Weapon::TUCK_PARAMETER_HASH = StringToHash("tuck");
const int Weapon::MUZZLE_PARAMETER_HASH = StringToHash("muzzle");
const int Weapon::ALT_WEAPON_PARAMETER_HASH = StringToHash("alt weapon");

namespace {

// Whether the animator declares the parameter with this kind.
bool Declares(const Animator& animator, int hash, AnimatorControllerParameterType type) {
  // Name and kind must both match: a "random" parameter declared as an Int does not count, so the
  // float write to it is skipped.
  for (const auto& p : animator.parameters())
    if (p.nameHash == hash && p.type == type) return true;
  return false;
}

void PlayIfSet(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.get()) s->Play();
}

}  // namespace


// ---- Creation, start, frame ----------------------------------------------------------------------

void Weapon::Awake() {
  // Invoke finds its method by these names, so they must equal the strings passed to it below.
  RegisterInvokable("UnholsterDone", [this] { UnholsterDone(); });
  RegisterInvokable("ReloadDone", [this] { ReloadDone(); });
  RegisterInvokable("AutoReload", [this] { AutoReload(); });
  try {
    onFireScriptable = ScriptEventManager::WrapEngineEvent(this, onFire);
  } catch (...) {
    // Only a weapon with no object fails here; it fires as well, scripts just see no fire event.
    onFireScriptable = nullptr;
  }
  OnProjectilePrefabChanged();

  Animator* own = GetComponent<Animator>();
  // An animator without a controller counts as none, and a sub-weapon then borrows its parent's.
  if (own && !own->hasController()) own = nullptr;
  if (!own && parentWeapon) own = parentWeapon->animator.get();
  animator = own;
  audioSource = GetComponent<AudioSource>();

  if (reloadAudio)
    GameManager::SetOutputAudioMixer(reloadAudio.get(), IsMountedWeapon() ? GameManager::AudioMixer::PlayerVehicle
                                                                          : GameManager::AudioMixer::FirstPerson);

  // Optional parameters are looked up once here, so that later code writes only those the
  // controller declares.
  if (AnimatorLive()) {
    using T = AnimatorControllerParameterType;
    hasLoadedAmmoParameter = Declares(*animator, LOADED_AMMO_PARAMETER_HASH, T::Int);
    hasNoAmmoBlendParameter = Declares(*animator, NO_AMMO_BLEND_PARAMETER_HASH, T::Float);
    hasRandomParameter = Declares(*animator, RANDOM_PARAMETER_HASH, T::Float);
    hasChargingParameter = Declares(*animator, CHARGING_PARAMETER_HASH, T::Bool);
    hasSmoothSightModeParameter = Declares(*animator, SMOOTH_SIGHT_MODE_PARAMETER_HASH, T::Float);
  }

  ammo = configuration.ammo;
  spareAmmo = configuration.spareAmmo;
  // The floor keeps the division below from dividing by zero. A maximum spread of 2 over 0.5 s
  // gives a rate of 4 per second.
  configuration.followupSpreadDissipateTime = std::max(configuration.followupSpreadDissipateTime, 0.01f);
  followupSpreadDissipateRate = configuration.followupMaxSpreadHip / configuration.followupSpreadDissipateTime;

  // The delay outlasts the firing cooldown by a tenth: a cooldown of 0.1 s gives 0.11 s.
  heatDrainDelayAction = TimedAction(configuration.cooldown * 1.1f);
  chargeAction = TimedAction(configuration.chargeTime);
  // A random angle within a full turn, so that weapons do not all begin at the same phase.
  aimNoisePhase = Random::Range(0.0f, 6.2831855f);
  hasSightModes = !configuration.sightModes.empty();

  // A particle system on the muzzle itself wins over one below it. Muzzles with neither are left
  // out, so this list can be shorter than the muzzles, and each entry therefore carries its own
  // muzzle.
  muzzleParticles.clear();
  for (const Ref<Transform>& muzzle : configuration.muzzles) {
    if (!muzzle) continue;
    ParticleSystem* ps = muzzle->GetComponent<ParticleSystem>();
    if (!ps) ps = muzzle->GetComponentInChildren<ParticleSystem>();
    if (ps) muzzleParticles.emplace_back(muzzle, Ref<ParticleSystem>(ps));
  }

  // The world mix is the starting point; AssignFpAudioMix later moves a first-person weapon to its
  // own mix.
  if (audioSource) GameManager::SetOutputAudioMixer(audioSource.get(), GameManager::AudioMixer::World);
}

void Weapon::Start() {
  drawsTracers = false;
  // Only a human player's ranged weapon gets a tracer line, and it stays disabled until something
  // shows it.
  if (!IsMeleeWeapon() && user() && UserIsPlayer()) {
    drawsTracers = true;
    LineRenderer* line = GetComponent<LineRenderer>();
    if (!line) line = gameObject()->AddComponent<LineRenderer>();
    line->SetWidth(0.03f, 0.03f);
    line->SetColors(Color::yellow(), Color::yellow());
    if (WeaponManager* catalogue = WeaponManager::instance.get())
      if (catalogue->shootLineMaterial) line->SetSharedMaterials({catalogue->shootLineMaterial});
    line->SetEnabled(false);
    tracerLine = line;
  }
  if (targetTracker) allowProne = false;
  // Sub-weapons register themselves, so their indexes follow the order in which they start.
  if (parentWeapon) parentWeapon->AddSubWeapon(this);
  // Taken before a fade can lower the volume; a value read in mid-fade would leave the weapon
  // quieter for good.
  if (audioSource) baseVolume = audioSource->volume;
  if (audioSource && UserIsAI()) audioSource->pitch *= Random::Range(0.97f, 1.02f);
  // Keeps the player's animator running even when its renderers are judged out of view.
  if (animator && UserIsPlayer()) animator->cullingMode = AnimatorCullingMode::AlwaysAnimate;
}

void Weapon::Update() {
  const float dt = Time::deltaTime();
  if (drawsTracers && tracerLine && tracerAction.TrueDone()) tracerLine->SetEnabled(false);
  CountDownReloadTime -= dt;
  if (!fireLoopFadeAction.TrueDone()) {
    // A linear fade: a quarter of the way through, the volume is 0.75 of baseVolume.
    if (audioSource) audioSource->volume = (1.0f - fireLoopFadeAction.Ratio()) * baseVolume;
  } else if (fireLoopPlaying) {
    fireLoopPlaying = false;
    if (audioSource) {
      audioSource->Stop();
      // The fade leaves the volume near zero, so it is put back for the next sound.
      audioSource->volume = baseVolume;
    }
  }
  if (AnimatorLive()) {
    if (hasRandomParameter) animator->SetFloat(RANDOM_PARAMETER_HASH, Random::Range(0.0f, 100.0f));
    WriteSightModeParameters(dt);
    if (unholstered) {
      if (hasChargingParameter) animator->SetBool(CHARGING_PARAMETER_HASH, !chargeAction.TrueDone());
      if (Actor* u = user()) {
        ActorController* c = u->controller.get();
        // A reload suppresses the sprint tuck, so the two poses do not compete.
        animator->SetBool(TUCK_PARAMETER_HASH, c && c->IsSprinting() && !reloading);
      }
    }
  }
  // Runs before the firing step so that isFullyAimed already holds this frame's value there.
  UpdateScopeAim(dt);
  FiringFrame(dt);
}

void Weapon::OnDestroy() {
  // The imposter is an object of its own, so destroying the weapon would not take it along.
  if (thirdPersonImposter) Object::Destroy(thirdPersonImposter.get());
  // The fire event's script twin goes with the weapon.
  ScriptEventManager::Release(this, onFire);
  onFireScriptable = nullptr;
}

// While the weapon's object is inactive its own animator is not live, and callers skip their
// parameter writes.
bool Weapon::AnimatorLive() const { return animator && animator->isActiveAndEnabled(); }

void Weapon::WriteSightModeParameters(float dt) {
  // Callers must have checked AnimatorLive, because the animator is used below without a test.
  if (!hasSightModes) return;
  const int index = activeSightModeIndex;
  animator->SetInteger(SIGHT_MODE_PARAMETER_HASH, index);
  if (hasSmoothSightModeParameter) {
    const float target = static_cast<float>(index);
    // The lerp covers a share of the gap and MoveTowards adds a fixed step, so the value arrives
    // instead of only creeping closer. From 0 to 1 with dt 0.02: the lerp gives 0.3, the step
    // makes it 0.32.
    smoothSightMode = Mathf::MoveTowards(Mathf::Lerp(smoothSightMode, target, 15.0f * dt), target, dt);
    animator->SetFloat(SMOOTH_SIGHT_MODE_PARAMETER_HASH, smoothSightMode);
  }
}

void Weapon::UpdateScopeAim(float dt) {
  GameObject* scope = configuration.scopeAimObject.get();
  if (!scope || !UserIsPlayer()) return;
  // A standard exception raised here goes to ModManager, and the rest of the frame, firing
  // included, still runs.
  try {
    scopeAimBlend = Mathf::MoveTowards(scopeAimBlend, aiming ? 1.0f : 0.0f, SCOPE_AIM_SPEED * dt);
    // The scope appears just short of the full blend and vanishes as soon as the blend drops below
    // 0.95 on release.
    isFullyAimed = scopeAimBlend >= 0.95f;
    scope->SetActive(isFullyAimed);
    // Renderers are switched only when the state changes, and the blackout plays on entering the
    // scope, not on leaving it.
    if (isFullyAimed != previousFullyAimed_) {
      previousFullyAimed_ = isFullyAimed;
      for (const Ref<Renderer>& r : nonScopeRenderers)
        if (r) r->SetEnabled(!isFullyAimed);
      if (isFullyAimed)
        if (FpsActorController* player = FpsActorController::instance.get()) player->StartScopeBlackout();
    }
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

// ---- User ----------------------------------------------------------------------------------------

Actor* Weapon::user() const { return user_.get(); }

void Weapon::SetUser(Actor* actor) {
  // Sub-weapons follow the same user, recursively, so the user tests below agree across the whole
  // set.
  user_ = actor;
  for (const Ref<Weapon>& w : alternativeWeapons)
    if (w) w->SetUser(actor);
}

// Without a user both this and UserIsAI are false, so one is not simply the negation of the other.
bool Weapon::UserIsPlayer() const { return user() && !user()->aiControlled; }
bool Weapon::UserIsAI() const { return user() && user()->aiControlled; }

// ---- Sight modes ---------------------------------------------------------------------------------

Weapon* Weapon::SightModeOwner() {
  // Climbs to the first weapon that uses its own sight modes. The mode list and the active index
  // must both come from that weapon.
  Weapon* w = this;
  while (w->useParentWeaponSightModes && w->parentWeapon) w = w->parentWeapon.get();
  return w;
}

bool Weapon::NextSightMode() {
  if (useParentWeaponSightModes && parentWeapon) return parentWeapon->NextSightMode();
  const int count = static_cast<int>(configuration.sightModes.size());
  if (count == 0) return false;
  // Wraps at the end: with three modes, 2 is followed by 0.
  activeSightModeIndex = (activeSightModeIndex + 1) % count;
  return true;
}

bool Weapon::PreviousSightMode() {
  if (useParentWeaponSightModes && parentWeapon) return parentWeapon->PreviousSightMode();
  const int count = static_cast<int>(configuration.sightModes.size());
  if (count == 0) return false;
  // Adding count first keeps the remainder from going negative: with three modes, index 0 gives (3
  // + 0 - 1) % 3 = 2.
  activeSightModeIndex = (count + activeSightModeIndex - 1) % count;
  return true;
}

float Weapon::GetAimFov() {
  Weapon* owner = SightModeOwner();
  const auto& modes = owner->configuration.sightModes;
  const int index = owner->activeSightModeIndex;
  // An empty list, an index out of range or a mode without its own value falls back to the owner's
  // aimFov.
  if (!modes.empty() && index >= 0 && index < static_cast<int>(modes.size()) && modes[index].overrideFov)
    return modes[index].fov;
  return owner->configuration.aimFov;
}

// ---- Sub-weapons ---------------------------------------------------------------------------------

int Weapon::AddSubWeapon(Weapon* weapon) {
  // Appends and returns the new index, 0 for the first. The sub-weapon's user and animator are
  // replaced by this weapon's.
  alternativeWeapons.emplace_back(weapon);
  weapon->parentWeapon = this;
  weapon->SetUser(user());
  weapon->animator = animator;
  return static_cast<int>(alternativeWeapons.size()) - 1;
}

void Weapon::RemoveSubWeapon(int index) {
  if (index < 0 || index >= static_cast<int>(alternativeWeapons.size()))
    throw std::out_of_range("RemoveSubWeapon: no sub-weapon " + std::to_string(index));
  // The active sub-weapon is holstered while its index is still valid, and the weapon itself takes
  // over before the entry goes.
  if (index == activeSubWeaponIndex) EquipSubWeapon(-1);
  if (Weapon* w = alternativeWeapons[index].get()) {
    // The removed weapon is detached, not destroyed.
    w->parentWeapon.reset();
    w->SetUser(nullptr);
    w->animator.reset();
  }
  alternativeWeapons.erase(alternativeWeapons.begin() + index);
  // The active index keeps naming the same sub-weapon.
  if (activeSubWeaponIndex > index) --activeSubWeaponIndex;
}

void Weapon::RemoveSubWeapon(Weapon* weapon) {
  // A weapon that is not in the list is ignored. The return matters because the removal shifts the
  // entries being walked.
  for (size_t i = 0; i < alternativeWeapons.size(); ++i)
    if (alternativeWeapons[i].get() == weapon) {
      RemoveSubWeapon(static_cast<int>(i));
      return;
    }
}

Weapon* Weapon::GetSubWeapon(int index) {
  if (index == -1) return this;
  if (index < 0 || index >= static_cast<int>(alternativeWeapons.size()))
    throw std::out_of_range("GetSubWeapon: no sub-weapon " + std::to_string(index));
  return alternativeWeapons[index].get();
}

Weapon* Weapon::GetActiveSubWeapon() {
  // A sub-weapon counts itself as active, which ends the forwarding in SetAiming, CanBeAimed and
  // ReloadDone after one step.
  if (HasParentWeapon()) return this;
  Weapon* w = GetSubWeapon(activeSubWeaponIndex);
  // An entry whose weapon has been destroyed is null, and this weapon stands in for it.
  return w ? w : this;
}

void Weapon::EquipSubWeapon(int index) {
  if (index == activeSubWeaponIndex) return;
  GetSubWeapon(index);  // an index out of range raises before anything changes
  // The index changes between the two calls, so the first puts away the old weapon and the second
  // draws the new one.
  GetActiveSubWeapon()->HolsterSubWeapon();
  activeSubWeaponIndex = index;
  GetActiveSubWeapon()->UnholsterSubWeapon(true);
  // The animator counts from 0 for the weapon itself, so the first sub-weapon is 1.
  if (AnimatorLive()) animator->SetInteger(ALT_WEAPON_PARAMETER_HASH, index + 1);
}

void Weapon::NextSubWeapon() {
  const int next = activeSubWeaponIndex + 1;
  // With two sub-weapons the cycle runs -1, 0, 1 and back to -1.
  EquipSubWeapon(next < static_cast<int>(alternativeWeapons.size()) ? next : -1);
}

void Weapon::SwitchFireMode() {
  // Switching is refused during a reload, which holstering would break off.
  if (!GetActiveSubWeapon()->reloading) NextSubWeapon();
}

// ---- Drawing and holstering ------------------------------------------------------------------------

void Weapon::Unholster() {
  if (UserIsPlayer()) PlayIfSet(unholsterAudio);
  UnholsterSubWeapon(false);
  aiming = false;
  isFullyAimed = false;
  // Drawing returns to the weapon itself. This must come before ReloadDone, which would otherwise
  // fill the sub-weapon that was active last.
  activeSubWeaponIndex = -1;
  if (configuration.unholsterIsReload) ReloadDone();
  if (AnimatorLive()) animator->SetTrigger(UNHOLSTER_PARAMETER_HASH);
  OnWeaponAnimatorActivated();
  if (thirdPersonImposter) thirdPersonImposter->SetActive(true);
  Show();
}

void Weapon::UnholsterSubWeapon(bool changeFireMode) {
  holdingFire = false;
  // Stays false until UnholsterDone, and CanBeAimed refuses for as long.
  unholstered = false;
  singleFireLatch = false;
  isLocked = false;
  // UnholsterDone reads this later to tell a change of fire mode from an ordinary draw.
  changingFireMode = changeFireMode;
  if (Actor* u = user()) u->AmmoChanged();
  if (changeFireMode) PlayIfSet(changeFireModeAudio);
  // The second animation layer is silenced during the draw, and UnholsterDone restores its weight.
  if (animator && animator->layerCount() > 1) animator->SetLayerWeight(1, 0.0f);
  Invoke("UnholsterDone", changeFireMode ? configuration.changeFireModeTime : configuration.unholsterTime);
}

void Weapon::UnholsterDone() {
  if (animator && animator->layerCount() > 1) animator->SetLayerWeight(1, 1.0f);
  unholstered = true;
  if (changingFireMode && configuration.changeFireModeIsReload) ReloadDone();
}

void Weapon::FadeOutFireLoop() {
  // A fade already under way is not restarted, which would make the volume jump back up.
  if (fireLoopPlaying && fireLoopFadeAction.TrueDone()) fireLoopFadeAction.Start();
}

void Weapon::HolsterSubWeapon() {
  reloading = false;
  holdingFire = false;
  unholstered = false;
  chargeAction.Stop();
  FadeOutFireLoop();
  if (reloadAudio && reloadAudio->isPlaying()) reloadAudio->Stop();
  // A pending UnholsterDone would mark the weapon as drawn after it had been put away, and a
  // pending AutoReload would still run.
  CancelInvoke();
}

void Weapon::Holster() {
  // Holstering works on the active weapon only, and is done before the object is switched off.
  GetActiveSubWeapon()->HolsterSubWeapon();
  aiming = false;
  if (thirdPersonImposter) thirdPersonImposter->SetActive(false);
  gameObject()->SetActive(false);
}

void Weapon::OnWeaponAnimatorActivated() {
  // Ammunition may have changed while the animator was not live and OnAmmoChanged skipped its
  // writes, so each draw writes the state again.
  UpdateHasAnyAmmo();
  if (AnimatorLive()) {
    animator->SetBool(NO_AMMO_PARAMETER_HASH, !hasAnyAmmo);
    if (hasNoAmmoBlendParameter) animator->SetFloat(NO_AMMO_BLEND_PARAMETER_HASH, hasAnyAmmo ? 0.0f : 1.0f);
    if (hasLoadedAmmoParameter) animator->SetInteger(LOADED_AMMO_PARAMETER_HASH, ammo);
  }
  if (GameObject* scope = configuration.scopeAimObject.get()) scope->SetActive(false);
}

void Weapon::SetAiming(bool aim) {
  Weapon* active = GetActiveSubWeapon();
  // Only the active sub-weapon's flag changes; this weapon's own aiming flag is left as it was.
  if (active != this) {
    active->SetAiming(aim);
    return;
  }
  aiming = aim;
  if (AnimatorLive()) animator->SetBool(AIM_PARAMETER_HASH, aim);
}

bool Weapon::CanBeAimed() {
  Weapon* active = GetActiveSubWeapon();
  if (active != this) return active->CanBeAimed();
  // The weapon must be fully drawn. The configuration flag lifts the block from isLocked as well
  // as the one from reloading.
  return unholstered && (configuration.canBeAimedWhileReloading || (!reloading && !isLocked));
}

// ---- Equip and drop --------------------------------------------------------------------------------

void Weapon::Equip(Actor* actor) {
  // Set first, because the test for a player below depends on it.
  SetUser(actor);
  if (targetTracker) targetTracker->OnEquip(this);
  SkinnedMeshRenderer* armsRenderer = arms.get();
  if (!armsRenderer || !UserIsPlayer()) return;
  WeaponManager* catalogue = WeaponManager::instance.get();
  std::shared_ptr<ActorSkin> skin;
  if (GameManager* gm = GameManager::instance.get()) {
    const int team = GameManager::PlayerTeam();
    // A team outside 0 and 1 leaves the skin empty, so the default arms are used.
    if (team >= 0 && team < 2) skin = gm->session.teamInfo.team[team].skin;
  }
  if (allowArmMeshReplacement) {
    // The box arms win over the team's skin, and the skin over the default arms. With no
    // catalogue, a choice that needs it leaves the mesh unchanged.
    if (Options::GetToggle(OptionToggle::Id::BoxMen)) {
      if (catalogue) armsRenderer->SetSharedMesh(catalogue->boxArms);
    } else if (skin && skin->armSkin.mesh) {
      armsRenderer->SetSharedMesh(skin->armSkin.mesh);
    } else if (catalogue) {
      armsRenderer->SetSharedMesh(catalogue->defaultArms);
    }
  }
  // The skin's materials are applied even where replacing the mesh is not allowed.
  if (skin && !skin->armSkin.materials.empty()) armsRenderer->SetSharedMaterials(skin->armSkin.materials);
}

void Weapon::Drop() {
  SetUser(nullptr);
  holdingFire = false;
  reloading = false;
  // Keeps delayed calls from running on a weapon that is on its way out.
  CancelInvoke();
  Object::Destroy(gameObject());
}

// ---- Renderers and first person -------------------------------------------------------------------

void Weapon::FindRenderers(bool thirdPerson) {
  renderers.clear();
  if (thirdPerson) {
    // The third-person model keeps its shadow settings; only the first-person path below switches
    // shadows off.
    if (thirdPersonTransform)
      for (Renderer* r : thirdPersonTransform->GetComponentsInChildren<Renderer>(true)) renderers.emplace_back(r);
    return;
  }
  for (Renderer* r : GetComponentsInChildren<Renderer>(true)) {
    r->shadowCastingMode = ShadowCastingMode::Off;
    r->receiveShadows = false;
    renderers.emplace_back(r);
  }
  if (arms) arms->updateWhenOffscreen = true;
  // Collects everything outside the scope object, which is what UpdateScopeAim hides once the
  // scope fills the view.
  if (GameObject* scope = configuration.scopeAimObject.get()) {
    std::vector<Renderer*> scopeRenderers = scope->GetComponentsInChildren<Renderer>(true);
    nonScopeRenderers.clear();
    for (const Ref<Renderer>& r : renderers)
      if (std::find(scopeRenderers.begin(), scopeRenderers.end(), r.get()) == scopeRenderers.end())
        nonScopeRenderers.push_back(r);
  }
}

void Weapon::Hide() {
  isHidden = true;
  // Only the renderers collected by FindRenderers are switched; the object itself stays active and
  // keeps updating.
  for (const Ref<Renderer>& r : renderers)
    if (r) r->SetEnabled(false);
}

void Weapon::Show() {
  isHidden = false;
  for (const Ref<Renderer>& r : renderers)
    if (r) r->SetEnabled(true);
}

void Weapon::CullFpsObjects() {
  if (Animator* a = GetComponent<Animator>()) Object::Destroy(a);
  animator.reset();
  for (const Ref<GameObject>& go : cullInThirdPerson)
    if (go) Object::Destroy(go.get());
  if (!configuration.optionalThirdPersonMuzzles.empty()) {
    configuration.muzzles = configuration.optionalThirdPersonMuzzles;
    // Rebuilt for the new muzzles, since the old entries may refer to first-person parts destroyed
    // further down.
    muzzleParticles.clear();
    for (const Ref<Transform>& muzzle : configuration.muzzles) {
      if (!muzzle) continue;
      ParticleSystem* ps = muzzle->GetComponent<ParticleSystem>();
      if (!ps) ps = muzzle->GetComponentInChildren<ParticleSystem>();
      if (ps) muzzleParticles.emplace_back(muzzle, Ref<ParticleSystem>(ps));
    }
  }
  Transform* root = transform();
  Transform* tp = thirdPersonTransform.get();
  if (tp) {
    // Moved directly under the root, keeping its world placement, so that the loop below spares
    // it; the muzzles are moved under it for the same reason.
    tp->SetParent(root, true);
    for (const Ref<Transform>& muzzle : configuration.muzzles)
      if (muzzle) muzzle->SetParent(tp, true);
  }
  // Counts down so that the remaining indexes stay valid if a child leaves the list. Without a
  // third-person transform every child goes.
  for (int i = root->childCount() - 1; i >= 0; --i) {
    Transform* child = root->GetChild(i);
    if (child != tp) Object::Destroy(child->gameObject());
  }
  for (ScriptedBehaviour* s : GetComponentsInChildren<ScriptedBehaviour>(true)) Object::Destroy(s);
}

GameObject* Weapon::CreateTpImposter(Transform*& tpTransform) {
  tpTransform = nullptr;
  if (!thirdPersonTransform) return nullptr;
  // Copies the whole weapon and then strips the copy down to its third-person model.
  GameObject* copy = Instantiate(gameObject());
  thirdPersonImposter = copy;
  Weapon* copyWeapon = copy->GetComponent<Weapon>();
  if (copyWeapon) {
    copyWeapon->CullFpsObjects();
    tpTransform = copyWeapon->thirdPersonTransform.get();
    // The copy is only a picture of this weapon: it must not destroy this weapon's imposter.
    copyWeapon->thirdPersonImposter.reset();
    // Only the component goes; the copied object stays as the imposter.
    Object::Destroy(copyWeapon);
  }
  return copy;
}

void Weapon::SetupFirstPerson() {
  gameObject()->SetLayerRecursively(LAYER_FIRST_PERSON);
  AssignFpAudioMix();
}

void Weapon::AssignFpAudioMix() {
  if (!audioSource) return;
  // Nearer to flat sound (0) than to fully positioned sound (1).
  audioSource->spatialBlend = 0.4f;
  // With world output forced, the mix set in Awake and the source's own priority stay.
  if (!configuration.forceWorldAudioOutput) {
    GameManager::SetOutputAudioMixer(audioSource.get(), GameManager::AudioMixer::FirstPerson);
    audioSource->priority = HIGHEST_AUDIO_PRIORITY;
  }
}

bool Weapon::IsMuzzle(const Transform* t) const {
  // A null entry in the list would equal a null argument, so a match counts only when the argument
  // is not null.
  for (const Ref<Transform>& m : configuration.muzzles)
    if (m.get() == t) return t != nullptr;
  return false;
}

// ---- Ammunition ----------------------------------------------------------------------------------

void Weapon::UpdateHasAnyAmmo() {
  // A configured magazine of -1 counts as never running out.
  hasAnyAmmo = ammo > 0 || configuration.ammo == -1 || HasInfiniteSpareAmmo() || spareAmmo > 0;
}

void Weapon::OnAmmoChanged() {
  UpdateHasAnyAmmo();
  if (Actor* u = user()) u->AmmoChanged();
  // The animator is shared, so while a sub-weapon is active the parent must not overwrite its
  // ammunition state.
  const bool subWeaponActive = !HasParentWeapon() && activeSubWeaponIndex != -1;
  if (AnimatorLive() && !subWeaponActive) {
    animator->SetBool(NO_AMMO_PARAMETER_HASH, !hasAnyAmmo);
    if (hasNoAmmoBlendParameter) animator->SetFloat(NO_AMMO_BLEND_PARAMETER_HASH, hasAnyAmmo ? 0.0f : 1.0f);
    if (hasLoadedAmmoParameter) animator->SetInteger(LOADED_AMMO_PARAMETER_HASH, ammo);
  }
  // Schedules a reload only for an empty magazine with spare rounds left, and only if the weapon
  // or the player's option asks for it.
  if (ammo <= 0 && HasMagazine() && HasSpareAmmo() && !reloading &&
      (configuration.forceAutoReload || Options::GetToggle(OptionToggle::Id::AutoReload)))
    Invoke("AutoReload", configuration.autoReloadDelay);
}

int Weapon::TakeSpareAmmo(int count) {
  // An infinite supply grants the full request and leaves the counter alone.
  if (HasInfiniteSpareAmmo()) return count;
  const int before = std::max(spareAmmo, 0);
  spareAmmo = std::max(0, spareAmmo - count);
  // Returns what was really taken: asking for 30 with 20 spare gives 20 and leaves 0.
  return before - spareAmmo;
}

void Weapon::ReloadDone() {
  Weapon* active = GetActiveSubWeapon();
  if (active != this) {
    active->ReloadDone();
    return;
  }
  reloading = false;
  // Stopped so that the remaining steps of a staged reload cannot run after this one has finished.
  if (reloadRoutine) StopRoutine(reloadRoutine);
  reloadRoutine = {};
  if (animator && animator->layerCount() > 1) animator->SetLayerWeight(1, 1.0f);
  // The player's advanced reload is not topped up here, nor is a weapon whose configured magazine
  // is negative.
  if (!(UserIsPlayer() && configuration.advancedReload) && configuration.ammo >= 0) {
    // With 12 of 30 loaded the need is 18; a limit of 5 per reload makes it 5, giving 17 if the
    // spare rounds suffice. An overfull magazine gives a negative need and keeps its rounds.
    int need = configuration.ammo - ammo;
    if (configuration.useMaxAmmoPerReload) need = std::min(need, configuration.maxAmmoPerReload);
    if (need > 0) ammo += TakeSpareAmmo(need);
  }
  OnAmmoChanged();
}

void Weapon::CancelReload() {
  // Breaks off without loading anything more; rounds already in the magazine stay.
  reloading = false;
  if (reloadRoutine) StopRoutine(reloadRoutine);
  reloadRoutine = {};
}

}  // namespace fp
