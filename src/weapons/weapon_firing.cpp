// The weapon's firing: the trigger state machine (single and automatic fire, charge, cooldown,
// heat, the lock gate), one shot (fire event, muzzles, projectiles with spread, follow-up spread,
// recoil, echo, muzzle flash, tracer), reloads and resupply, the projectile data it caches and
// the answers it gives the AI about leading targets and releasing bombs.
#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"
#include "mods/mod_manager.h"
#include "vehicles/vehicle.h"
#include "weapons/exploding_projectile.h"
#include "weapons/grenade_projectile.h"
#include "weapons/muzzle_flash_manager.h"
#include "weapons/projectile.h"
#include "weapons/projectile_pool_manager.h"
#include "weapons/rocket.h"
#include "weapons/target_seeking_missile.h"
#include "weapons/target_tracker.h"
#include "weapons/weapon.h"
#include "weapons/wire_guided_missile.h"

namespace fp {

namespace {

// Rolled anew for each shot that reaches the tracer step, so about three shots in ten draw a line,
// and only on weapons that have drawsTracers and a tracerLine.
constexpr float TRACER_CHANCE = 0.3f;
constexpr float TRACER_LENGTH = 300.0f;
constexpr float LOUD_HIGHLIGHT_TIME = 4.0f;
// Speed below which a projectile that inherits its shooter's velocity is a bomb.
constexpr float BOMB_SPEED = 20.0f;
// Stands in when the template has no Projectile, and in GetLead when the cached speed is zero or
// negative, which keeps the division there valid.
constexpr float DEFAULT_PROJECTILE_SPEED = 100.0f;
constexpr float MIN_TEAMMATE_DANGER_RANGE = 20.0f;
constexpr float EXPLOSIVE_DANGER_RANGE_FACTOR = 0.8f;
// The eye muzzle of a bot: this point in its eye transform's space.
const Vector3 EYE_MUZZLE_OFFSET(-0.25f, 0.0f, 1.0f);

void PlayIfSet(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.get()) s->Play();
}
void StopIfSet(const Ref<AudioSource>& source) {
  if (AudioSource* s = source.get()) s->Stop();
}
// A shot of anyone but the player is heard through the combat groups: near or far from the
// player, and muffled when the shooter cannot see the player.
void RouteFireSound(const Weapon& weapon, AudioSource* source) {
  const Actor* u = weapon.user();
  // Leaves the source's output group as it was for the player's own shots, while spectating, and
  // when there is no source or no user to measure a distance from.
  if (!source || !u || weapon.UserIsPlayer() || GameManager::IsSpectating()) return;
  GameManager::UpdateSoundOutputGroupCombat(source, ActorManager::ActorDistanceToPlayer(u), ActorManager::ActorCanSeePlayer(u));
}

}  // namespace

// ---- Trigger -------------------------------------------------------------------------------------

void Weapon::Fire(const Vector3& direction, bool useMuzzleDirection) {
  // Called per trigger call while the trigger is held. The first call of a press sets holdingFire
  // at the end, so a charge weapon only starts its charge then, and a later call fires once the
  // charge is done. An active sub-weapon takes the whole call instead of this weapon.
  if (ammo == 0) OnAmmoChanged();
  Weapon* active = GetActiveSubWeapon();
  if (active != this) {
    active->Fire(direction, useMuzzleDirection);
    return;
  }
  if (!unholstered || isOverheating || isLocked) return;
  if (CanFire()) {
    // Automatic fire uses one looping sound. It is started again only when it is silent or still
    // fading out, and the volume is reset first because an unfinished fade may have left it low.
    if (configuration.autoFire && audioSource && (!audioSource->isPlaying() || !fireLoopFadeAction.TrueDone())) {
      audioSource->volume = baseVolume;
      RouteFireSound(*this, audioSource.get());
      audioSource->Play();
      fireLoopFadeAction.Stop();
      fireLoopPlaying = true;
    }
    Shoot(direction, useMuzzleDirection);
    if (drawsTracers && tracerLine && Random::value() < TRACER_CHANCE) {
      const Vector3 from = !configuration.muzzles.empty() && configuration.muzzles[0]
                               ? configuration.muzzles[0]->position()
                               : transform()->position();
      tracerLine->SetPositions({from, from + direction * TRACER_LENGTH});
      tracerLine->SetEnabled(true);
      tracerAction.Start();
    }
    if (configuration.applyHeat) {
      // Each shot also restarts the drain delay, so steady fire gives the heat no chance to fall.
      // With a gain of 0.3 the heat goes 0.3, 0.6, 0.9, then 1.0 after clamping, and the fourth
      // shot overheats the weapon.
      heat = Mathf::Clamp01(heat + configuration.heatGainPerShot);
      heatDrainDelayAction.Start();
      isOverheating = heat >= 1.0f;
      if (isOverheating) {
        StopFire();
        if (configuration.overheatParticles) configuration.overheatParticles->Play(true);
        PlayIfSet(configuration.overheatSound);
      }
    }
  }
  // With an empty magazine or during a reload a press must not start a charge or its sound.
  if ((HasMagazine() && ammo <= 0) || reloading) return;
  if (!holdingFire) {
    if (configuration.useChargeTime) chargeAction.Start();
    PlayIfSet(configuration.chargeSound);
  }
  holdingFire = true;
}

// Reads state without changing it, so it may be asked at any time. The latch lets a single-fire
// weapon shoot once per press, until StopFire clears it. A target tracker can veto the shot as
// well.
bool Weapon::CanFire() {
  if (reloading || isLocked) return false;
  if (HasMagazine() && ammo <= 0) return false;
  if (!configuration.autoFire && singleFireLatch) return false;
  if (CoolingDown()) return false;
  if (configuration.applyHeat && isOverheating) return false;
  if (TargetTracker* tracker = targetTracker.get(); tracker && !tracker->CanFire()) return false;
  if (!configuration.useChargeTime) return true;
  // holdingFire is required as well, so a charge counts only within the press that started it.
  return chargeAction.TrueDone() && holdingFire;
}

// Measured from the last shot: with a cooldown of 0.2, a shot at time 10.0 blocks the next one
// until 10.2.
bool Weapon::CoolingDown() const { return Time::time() - lastFireTime < configuration.cooldown; }

// Ends a press. Clearing the latch is what allows a single-fire weapon to shoot again, and
// stopping the charge means that the next press has to charge from the start.
void Weapon::StopFire() {
  Weapon* active = GetActiveSubWeapon();
  if (active != this) {
    active->StopFire();
    return;
  }
  if (configuration.autoFire) FadeOutFireLoop();
  singleFireLatch = false;
  holdingFire = false;
  chargeAction.Stop();
  StopIfSet(configuration.chargeSound);
}

void Weapon::SetAutoFire() {
  // Runs while the old mode is still set, so it may begin a fade of the loop. The fade is
  // therefore stopped next and the volume restored before the mode changes.
  StopFire();
  fireLoopFadeAction.Stop();
  fireLoopPlaying = false;
  if (audioSource) {
    audioSource->Stop();
    audioSource->volume = baseVolume;
    audioSource->loop = true;
  }
  configuration.autoFire = true;
}

void Weapon::SetSingleFire() {
  StopFire();
  fireLoopFadeAction.Stop();
  fireLoopPlaying = false;
  if (audioSource) {
    audioSource->Stop();
    audioSource->volume = baseVolume;
    audioSource->loop = false;
  }
  configuration.autoFire = false;
  // StopFire may have been passed on to an active sub-weapon, so this weapon's own latch is
  // cleared here.
  singleFireLatch = false;
}

// ---- One shot ------------------------------------------------------------------------------------

void Weapon::Shoot(bool force) {
  // With force set, the shot skips cooldown, ammunition, reload and lock checks alike. A bot
  // shoots where its controller faces; anyone else, or a weapon without a user, shoots along the
  // muzzle.
  if (!force && !CanFire()) return;
  Actor* u = user();
  if (u && u->aiControlled) {
    ActorController* c = u->controller.get();
    Shoot(c ? c->FacingDirection() : transform()->forward(), false);
  } else {
    Shoot(CurrentMuzzle()->forward(), true);
  }
}

// The limit depends on aiming and stance at this moment: a hip limit of 0.04 with a prone
// multiplier of 0.5 gives 0.02.
float Weapon::FollowupSpreadCap() const {
  float cap = aiming ? configuration.followupMaxSpreadAim : configuration.followupMaxSpreadHip;
  if (UserIsProne()) cap *= configuration.followupSpreadProneMultiplier;
  return cap;
}

bool Weapon::UserIsProne() const {
  Actor* u = user();
  return u && u->stance == ActorStance::Prone;
}

bool Weapon::Shoot(const Vector3& direction, bool useMuzzleDirection) {
  // Listeners run before anything is spent. If a script consumes the event, the cooldown, the
  // magazine and the spread stay as they were and the result is false.
  onFire.Invoke();
  if (onFireScriptable && onFireScriptable->isConsumed) return false;
  const float cap = FollowupSpreadCap();
  // The user may have started to aim or gone prone since the last shot, which can lower the cap
  // below the spread already built up.
  followupSpread = Mathf::Clamp(followupSpread, 0.0f, cap);
  Actor* u = user();
  if (configuration.loud && u) u->Highlight(LOUD_HIGHLIGHT_TIME);
  lastFireTime = Time::time();
  // Taken before the round is removed, since the index comes from ammo. The animator, the
  // projectiles and the flash thus agree on one muzzle.
  const int m = CurrentMuzzleIndex();
  const int muzzleCount = static_cast<int>(configuration.muzzles.size());
  if (AnimatorLive()) {
    if (!configuration.fireFromAllMuzzles && muzzleCount > 1) animator->SetInteger(MUZZLE_PARAMETER_HASH, m);
    animator->SetTrigger(FIRE_PARAMETER_HASH);
  }
  // Every muzzle fires its full projectilesPerShot, yet the shot costs a single round: two muzzles
  // with eight projectiles each release sixteen for one.
  if (configuration.fireFromAllMuzzles) {
    for (int i = 0; i < muzzleCount; ++i) FireFromMuzzle(i, direction, useMuzzleDirection);
  } else if (muzzleCount > 0) {
    FireFromMuzzle(m, direction, useMuzzleDirection);
  }
  if (HasMagazine()) --ammo;
  ApplyKickback();
  OnAmmoChanged();
  // The echo is placed ahead of the weapon, along the controller's facing where there is one,
  // otherwise along the weapon's own forward axis.
  if (reflectionVolume > 0.0f && reflectionSound != ReflectionSound::None) {
    Vector3 facing = transform()->forward();
    if (u)
      if (ActorController* c = u->controller.get()) facing = c->FacingDirection();
    GameManager::PlayReflectionSound(UserIsPlayer(), configuration.autoFire, reflectionSound, reflectionVolume,
                                     transform()->position() + facing * REFLECTION_SOUND_DISTANCE);
  }
  // Single fire plays its sound per shot and sets the latch. In automatic mode Fire has already
  // started the loop, so all that is left is to fade it when the last round is gone.
  if (!configuration.autoFire) {
    RouteFireSound(*this, audioSource.get());
    PlayIfSet(audioSource);
    singleFireLatch = true;
  } else if (HasMagazine() && ammo <= 0) {
    FadeOutFireLoop();
  }
  // Added after the projectiles have left, so the gain can widen only later shots. A gain of 0.01
  // under a cap of 0.025 builds up as 0.01, 0.02, 0.025. The stay time restarts here and holds off
  // the decay in FiringFrame.
  followupSpread = Mathf::Clamp(followupSpread + configuration.followupSpreadGain, 0.0f, cap);
  followupSpreadStayAction.StartLifetime(configuration.followupSpreadStayTime);
  if (configuration.loud && u) {
    const int flashIndex = m < 0 ? 0 : m;
    Transform* muzzle = flashIndex < muzzleCount ? configuration.muzzles[flashIndex].get() : nullptr;
    MuzzleFlashManager::RegisterMuzzleFlash(muzzle ? muzzle : transform(), u, IsMountedWeapon());
  }
  return true;
}

int Weapon::CurrentMuzzleIndex() const {
  const int count = static_cast<int>(configuration.muzzles.size());
  if (count == 0) return 0;
  // Counting down the magazine walks through the muzzles: with two of them, ammo 10 picks 0, 9
  // picks 1, 8 picks 0. The remainder keeps the sign of ammo, so the -1 of a weapon without a
  // magazine could give -1 and is raised to 0.
  const int index = ammo % count;
  return index < 0 ? 0 : index;
}

// An empty list or a missing muzzle is thrown and caught right here, so that it is reported
// through the mod manager while the caller still gets the weapon's own transform to shoot from.
Transform* Weapon::CurrentMuzzle() {
  try {
    if (configuration.muzzles.empty()) throw std::out_of_range("the weapon has no muzzles");
    Transform* muzzle =
        configuration.fireFromAllMuzzles ? configuration.muzzles[0].get() : configuration.muzzles[CurrentMuzzleIndex()].get();
    if (muzzle) return muzzle;
    throw std::runtime_error("the weapon's muzzle is missing");
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
  return transform();
}

// Spawns the projectiles of one muzzle, hands them to the listeners as one list, then plays the
// effects. The direction is taken by value because the muzzle's own may replace it.
void Weapon::FireFromMuzzle(int index, Vector3 direction, bool useMuzzleDirection) {
  Transform* muzzle = index >= 0 && index < static_cast<int>(configuration.muzzles.size())
                          ? configuration.muzzles[index].get()
                          : nullptr;
  if (!muzzle) muzzle = transform();
  if (useMuzzleDirection) direction = muzzle->forward();
  Vector3 origin = muzzle->position();
  Actor* u = user();
  // A bot may shoot from a point near its eyes instead. Only the origin moves; the direction and
  // the muzzle particles stay as chosen above.
  if (AllowsEyeMuzzle() && u && u->aiControlled)
    if (auto* bot = dynamic_cast<AiActorController*>(u->controller.get()); bot && bot->UseEyeMuzzle() && bot->eyeTransform)
      origin = bot->eyeTransform->TransformPoint(EYE_MUZZLE_OFFSET);
  std::vector<Projectile*> spawned;
  // A negative count would turn into a huge size_t, hence the clamp. The loop below simply does
  // not run for it.
  spawned.reserve(static_cast<size_t>(std::max(configuration.projectilesPerShot, 0)));
  for (int i = 0; i < configuration.projectilesPerShot; ++i)
    if (Projectile* p = SpawnProjectile(direction, origin)) spawned.push_back(p);
  onSpawnProjectiles.Invoke(spawned);
  // A standard exception from the effects is reported and goes no further. The projectiles are
  // already on their way, and OnWeaponFire must still be told of the shot.
  try {
    for (const auto& [at, emitter] : muzzleParticles)
      if (at.get() == muzzle && emitter) emitter->Play(true);
    if (!UserIsAI() && !configuration.casingParticles.empty()) {
      const int count = static_cast<int>(configuration.casingParticles.size());
      // Wraps the muzzle index when there are fewer casing emitters than muzzles: index 2 with two
      // emitters uses emitter 0.
      const int i = ((index % count) + count) % count;
      if (ParticleSystem* casing = configuration.casingParticles[static_cast<size_t>(i)].get()) casing->Play(false);
    }
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
  OnWeaponFire(origin, direction);
}

Projectile* Weapon::SpawnProjectile(const Vector3& direction, const Vector3& origin) {
  GameObject* prefab = configuration.projectilePrefab.get();
  if (!prefab) return nullptr;
  const float s = GetCurrentSpreadMagnitude();
  // Each projectile rolls its own offset inside a sphere of radius s around the tip of the
  // direction. For a unit direction and s = 0.1 the deviation is at most asin 0.1, about 5.7
  // degrees.
  const Vector3 aim = direction + Random::insideUnitSphere() * s;
  Projectile* p = ProjectilePoolManager::InstantiateProjectile(prefab, origin, Quaternion::LookRotation(aim));
  if (!p) return nullptr;
  Actor* u = user();
  p->source = u;
  p->sourceWeapon = this;
  if (TargetTracker* tracker = targetTracker.get())
    if (auto* missile = dynamic_cast<TargetSeekingMissile*>(p)) {
      // Cleared first, so that without a lock or a point target the missile flies with no target
      // at all. A locked vehicle takes precedence over a point.
      missile->ClearTrackers();
      if (tracker->TargetIsLocked())
        missile->SetTrackerTarget(tracker->vehicleTarget.get());
      else if (tracker->HasPointTarget())
        missile->SetPointTargetProvider(tracker);
    }
  ActorController* c = u ? u->controller.get() : nullptr;
  // Only an infantry weapon held under a weapon parent gets the initial muzzle travel. Mounted
  // weapons, bots with attached colliders and users without a controller or weapon parent start
  // with a distance of zero.
  if (IsMountedWeapon() || (u && u->aiControlled && hasAnyAttachedColliders) || !c || !c->WeaponParent()) {
    p->performInfantryInitialMuzzleTravel = false;
    p->initialMuzzleTravelDistance = 0.0f;
  } else {
    p->performInfantryInitialMuzzleTravel = true;
    // The part of the offset from the weapon parent that lies along the unspread direction: an
    // origin 0.8 ahead and 0.3 to the side gives 0.8 for a unit direction.
    p->initialMuzzleTravelDistance = Vector3::Dot(direction, origin - c->WeaponParent()->position());
  }
  // Must stay last: owner, target and muzzle travel have to be filled in before the flight begins.
  p->StartTravelling();
  return p;
}

void Weapon::ApplyKickback() {
  // On a mounted weapon only the player feels recoil.
  if (IsMountedWeapon() && !UserIsPlayer()) return;
  Actor* u = user();
  if (!u) return;
  Vector3 recoil = Vector3(0, 0, -1) * configuration.kickback + Random::insideUnitSphere() * configuration.randomKick;
  // Scales the steady backward kick and the random part together.
  if (UserIsProne()) recoil = recoil * configuration.kickbackProneMultiplier;
  u->ApplyRecoil(recoil);
}

// Uses twice the spread magnitude over a distance of one, so it is closer to the full width of the
// cone than to its half angle: 0.1 gives atan 0.2, about 0.197 radians.
float Weapon::GetCurrentSpreadMaxAngleRadians() const { return std::atan2(2.0f * GetCurrentSpreadMagnitude(), 1.0f); }

// ---- Per frame -----------------------------------------------------------------------------------

void Weapon::FiringFrame(float dt) {
  if (followupSpreadStayAction.TrueDone())
    followupSpread = Mathf::MoveTowards(followupSpread, 0.0f, followupSpreadDissipateRate * dt);
  if (!configuration.applyHeat) return;
  // Drains only once the delay since the last shot has run out. At a rate of 0.25 a full heat of
  // 1.0 takes four seconds to clear.
  if (heatDrainDelayAction.TrueDone()) heat = Mathf::Clamp01(heat - configuration.heatDrainRate * dt);
  // Overheating begins at 1 but ends only at 0, so the weapon stays blocked for the whole
  // cool-down and cannot flicker between the two states.
  if (isOverheating && heat <= 0.0f) isOverheating = false;
  if (AnimatorLive() && user()) animator->SetBool(OVERHEAT_PARAMETER_HASH, isOverheating);
  const MaterialSlot& target = configuration.heatMaterial;
  if (Renderer* r = target.renderer.get()) {
    const auto& materials = r->sharedMaterials();
    // The slot is set in data, so its index is checked against the renderer's materials before the
    // glow is written.
    if (target.materialIndex >= 0 && target.materialIndex < static_cast<int>(materials.size()) &&
        materials[target.materialIndex])
      materials[target.materialIndex]->SetColor(
          "_EmissionColor", Color::Lerp(Color::black(), configuration.heatColor, configuration.heatColorGain.Evaluate(heat)));
  }
}

// ---- Reload and resupply ---------------------------------------------------------------------------

void Weapon::Reload(bool overrideHolstered) {
  Weapon* active = GetActiveSubWeapon();
  if (active != this) {
    active->Reload(overrideHolstered);
    return;
  }
  if (AmmoFull() || !HasMagazine()) return;
  // Unless spare ammunition is unlimited, at least one spare round is needed to begin.
  if (!HasInfiniteSpareAmmo() && spareAmmo < 1) return;
  if ((!unholstered && !overrideHolstered) || reloading || isLocked) return;
  FadeOutFireLoop();
  if (AnimatorLive()) animator->SetTrigger(RELOAD_PARAMETER_HASH);
  if (animator && animator->layerCount() > 1) animator->SetLayerWeight(1, 0.0f);
  if (UserIsPlayer()) PlayIfSet(reloadAudio);
  holdingFire = false;
  reloading = true;
  CountDownReloadTime = configuration.reloadTime;
  chargeAction.Stop();
  if (configuration.dropAmmoWhenReloading) {
    // Taking the minimum means that dropping never adds rounds. With 7 loaded and a limit of 1,
    // one stays and TakeSpareAmmo receives -6.
    const int keep = std::min(ammo, configuration.maxRemainingAmmoAfterDrop);
    const int dropped = ammo - keep;
    if (dropped > 0) {
      ammo = keep;
      TakeSpareAmmo(-dropped);
    }
  }
  // The player's advanced reload is paced by MotionDone calls, so the timer below must not be
  // started too.
  if (UserIsPlayer() && configuration.advancedReload) {
    StartAdvancedReload();
    return;
  }
  if (gameObject()->activeInHierarchy()) {
    // The weapon and the delay are passed as arguments, not captured: arguments are copied into
    // the coroutine's frame, while captures would die with the temporary lambda at the first wait.
    // The handle is cleared before ReloadDone, so code run from there finds no pending routine.
    reloadRoutine = StartRoutine([](Weapon* self, float seconds) -> Routine {
      co_await Wait::Seconds(seconds);
      self->reloadRoutine = {};
      self->ReloadDone();
    }(this, configuration.reloadTime));
  }
}

void Weapon::StartAdvancedReload() {
  if (AnimatorLive()) animator->SetBool(RELOADING_PARAMETER_HASH, true);
  ChooseNextReloadMotion();
}

// Picks the largest allowed step that neither overfills the magazine nor exceeds the spare rounds;
// the order of the list does not matter. With steps 1 and 5, a magazine of 10, 3 loaded and plenty
// spare, the steps are 5, 1, 1. Then nothing fits, the count is 0 and the animator's reloading
// flag is cleared.
void Weapon::ChooseNextReloadMotion() {
  int need = configuration.ammo - ammo;
  if (!HasInfiniteSpareAmmo()) need = std::min(need, std::max(spareAmmo, 0));
  reloadMotionCount = 0;
  for (int allowed : configuration.allowedReloads)
    if (allowed <= need && allowed > reloadMotionCount) reloadMotionCount = allowed;
  if (!AnimatorLive()) return;
  if (reloadMotionCount > 0)
    animator->SetInteger(RELOAD_MOTION_PARAMETER_HASH, reloadMotionCount);
  else
    animator->SetBool(RELOADING_PARAMETER_HASH, false);
}

void Weapon::MotionDone() {
  Weapon* active = GetActiveSubWeapon();
  if (active != this) {
    active->MotionDone();
    return;
  }
  if (!configuration.advancedReload) return;
  // Adds what TakeSpareAmmo returns, not the step itself, then chooses the next step from the new
  // count.
  ammo += TakeSpareAmmo(reloadMotionCount);
  OnAmmoChanged();
  ChooseNextReloadMotion();
}

bool Weapon::Resupply() {
  bool changed = false;
  // A negative setting means unlimited or no spare rounds, so there is nothing to refill.
  // Otherwise a cap of 50 turns 45 plus 10 into 50.
  if (configuration.spareAmmo >= 0) {
    const int before = spareAmmo;
    spareAmmo = std::min(configuration.spareAmmo, spareAmmo + configuration.resupplyNumber);
    changed = spareAmmo != before;
  }
  for (const Ref<Weapon>& w : alternativeWeapons)
    if (w && w->Resupply()) changed = true;
  return changed;
}

// ---- Projectile data -----------------------------------------------------------------------------

void Weapon::OnProjectilePrefabChanged() {
  GameObject* prefab = configuration.projectilePrefab.get();
  Projectile* p = prefab ? prefab->GetComponent<Projectile>() : nullptr;
  if (!p) {
    projectileSpeed = DEFAULT_PROJECTILE_SPEED;
    projectileGravity = Physics::gravity();
    return;
  }
  projectileSpeed = p->configuration.speed;
  projectileGravity = Physics::gravity() * p->configuration.gravityMultiplier;
  // The template has not run its creation step: its class decides its armour when auto-assigned.
  projectileArmorRating = p->armorDamage;
  if (p->autoAssignArmorDamage) projectileArmorRating = p->DefaultArmorRating();
  // Compares the exact class, so a class derived from WireGuidedMissile does not count.
  isWireGuided = typeid(*p) == typeid(WireGuidedMissile);
  isBomb = p->configuration.inheritVelocity && p->configuration.speed < BOMB_SPEED;
  SetupTeammateDangerRange(p);
}

void Weapon::SetupTeammateDangerRange(Projectile* projectile) {
  // Explosives use 80 percent of their damage range and grenades all of it, with a floor of 20: a
  // range of 40 gives 32, a range of 10 gives 20 instead of 8. Other projectiles leave the value
  // alone.
  if (auto* exploding = dynamic_cast<ExplodingProjectile*>(projectile))
    teammateDangerRange = std::max(exploding->explosionConfiguration.damageRange * EXPLOSIVE_DANGER_RANGE_FACTOR,
                                   MIN_TEAMMATE_DANGER_RANGE);
  else if (auto* grenade = dynamic_cast<GrenadeProjectile*>(projectile))
    teammateDangerRange = std::max(grenade->explosionConfiguration.damageRange, MIN_TEAMMATE_DANGER_RANGE);
}

// Reads projectileArmorRating, so OnProjectilePrefabChanged must have run first. The launcher
// classes are matched exactly; derived ones fall through to the armour, fire mode and damage
// tests.
void Weapon::AutoAssignWeaponReflectionSound() {
  GameObject* prefab = configuration.projectilePrefab.get();
  Projectile* p = prefab ? prefab->GetComponent<Projectile>() : nullptr;
  if (!p || !configuration.loud) {
    reflectionSound = ReflectionSound::None;
  } else if (typeid(*p) == typeid(ExplodingProjectile) || typeid(*p) == typeid(Rocket) ||
             typeid(*p) == typeid(WireGuidedMissile) || typeid(*p) == typeid(TargetSeekingMissile)) {
    reflectionSound = ReflectionSound::Launcher;
  } else if (static_cast<int>(projectileArmorRating) > static_cast<int>(ArmorRating::HeavyArms)) {
    reflectionSound = ReflectionSound::RifleLarge;
  } else if (configuration.autoFire || p->configuration.damage > 30.0f) {
    reflectionSound = ReflectionSound::RifleSmall;
  } else {
    reflectionSound = ReflectionSound::Handgun;
  }
}

// ---- Aiming support for the AI ---------------------------------------------------------------------

Vector3 Weapon::AimNoise(float rate) const {
  const float t = Time::time();
  // Three sines of slightly different frequency keep the axes from moving in step. Each component
  // stays between -1 and 1, and the phase offset shifts the pattern.
  return Vector3(std::sin(aimNoisePhase + 7.9f * rate * t), std::sin(aimNoisePhase + 8.3f * rate * t),
                 std::sin(aimNoisePhase + 8.9f * rate * t));
}

Vector3 Weapon::GetLead(const Vector3& origin, const Vector3& targetPosition, const Vector3& targetVelocity) const {
  const auto& params = AiActorController::PARAMETERS;
  const Vector3 delta = targetPosition - origin;
  const float d = delta.magnitude();
  const Vector3 dir = delta.normalized();
  Vector3 lead;
  // With a target tracker no lead is worked out and only the sway at the end remains.
  if (!targetTracker) {
    const float speed = projectileSpeed > 0.0f ? projectileSpeed : DEFAULT_PROJECTILE_SPEED;
    const float t = d / speed * (1.0f + params.LEAD_NOISE_MAGNITUDE * AimNoise(0.2f).x);
    if (isWireGuided) {
      const float s = Time::time() - lastFireTime;
      // The lead shrinks as the missile nears its target. For a flight time of 4 and 1 second
      // since firing, k is 0.9 - 0.25 = 0.65; from 3.6 seconds on it is 0.
      const float k = s < t ? Mathf::Clamp01(0.9f - s / t) : 0.0f;
      lead = targetVelocity * (t * k);
    } else if (isBomb) {
      return Vector3();
    } else {
      // Raises the aim by the fall during the flight, then lengthens the time for the steeper
      // path. At distance 100, speed 50 and gravity -10, t is 2 and the rise 20; the cosine of
      // about 0.98 makes t2 about 2.04.
      const Vector3 v = delta - projectileGravity * (0.5f * t * t);
      const float along = Vector3::Dot(dir, v.normalized());
      const float t2 = along != 0.0f ? t / along : t;
      lead = targetVelocity * t2 - projectileGravity * (0.5f * t2 * t2);
    }
  }
  return lead + AimNoise(0.23333f) * params.LEAD_SWAY_MAGNITUDE;
}

float Weapon::DropBombTravelTime(const Vector3& targetPosition) {
  Transform* muzzle = CurrentMuzzle();
  const float h = muzzle->position().y - targetPosition.y;
  const float g = Physics::gravity().y;
  Actor* u = user();
  const float vy = (u ? u->Velocity().y : 0.0f) + muzzle->forward().y * projectileSpeed;
  if (g == 0.0f) return vy < 0.0f ? h / -vy : Mathf::Infinity;
  const float c = vy / g;
  // Solves h + vy*t + g*t*t/2 = 0 for the later root, with g negative. A height of 500, g of -10
  // and no vertical speed gives 10 seconds; sinking at 30 gives about 7.4. The clamp covers a
  // target too high to be reached.
  return std::sqrt(std::max(c * c - 2.0f * h / g, 0.0f)) - c;
}

bool Weapon::ShouldDropBombs(const Vector3& targetPosition, const Vector3& targetVelocity) {
  const float t = DropBombTravelTime(targetPosition);
  Transform* muzzle = CurrentMuzzle();
  Actor* u = user();
  const Vector3 userVelocity = u ? u->Velocity() : Vector3();
  // Carries the bomb on at the user's velocity plus its own launch speed, without drag, and moves
  // the target for the same time.
  Vector3 impact = muzzle->position() + (userVelocity + muzzle->forward() * projectileSpeed) * t;
  Vector3 target = targetPosition + targetVelocity * t;
  // Height is already accounted for in the travel time, so only the horizontal miss distance is
  // compared with the allowed spread.
  impact.y = 0.0f;
  target.y = 0.0f;
  return Vector3::Distance(impact, target) < configuration.aiAllowedAimSpread;
}

Weapon::Effectiveness Weapon::EffectivenessAgainst(ActorTargetType targetType) const {
  switch (targetType) {
    case ActorTargetType::Infantry: return configuration.effInfantry;
    case ActorTargetType::InfantryGroup: return configuration.effInfantryGroup;
    case ActorTargetType::Unarmored: return configuration.effUnarmored;
    case ActorTargetType::Armored: return configuration.effArmored;
    case ActorTargetType::Air: return configuration.effAir;
    case ActorTargetType::AirFastMover: return configuration.effAirFastMover;
  }
  // Reached only for a value outside the listed target types, which is then rated like infantry.
  return configuration.effInfantry;
}

}  // namespace fp
