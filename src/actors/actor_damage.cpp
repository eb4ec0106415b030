// The soldier's side of a hit: refusal, hero armour, health and balance, blood, the outcome
// (death, push, knock-over or flinch), fall damage, regeneration, death bookkeeping and credit.
#include <algorithm>
#include <cmath>

#include "actors/active_raggy.h"
#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/pathfinding_manager.h"
#include "core/game_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "frontend/actor_info.h"
#include "frontend/ingame_ui.h"
#include "frontend/kill_indicator_ui.h"
#include "core/multi_lang_const.h"
#include "modes/game_mode_base.h"
#include "core/game_mode_parameters.h"
#include "modes/scoreboard_ui.h"
#include "player/super_key.h"
#include "scripting/vornscript_manager.h"
#include "services/run_forever.h"
#include "vehicles/seat.h"
#include "weapons/decal_manager.h"
#include "weapons/weapon.h"

namespace fp {
namespace {

// Serves as both the cap on absorbed health damage and the drain per second in DamageFrame, so a
// full budget is free again after one second.
constexpr float HERO_ARMOR_BUDGET = 40.0f;
constexpr float HERO_ARMOR_MAX_BALANCE_DAMAGE = 45.0f;
// One drop falls per started 10 points of health taken: 25 points give 3 drops, and anything above
// 150 reaches this cap.
constexpr int MAX_BLOOD_DROPS = 16;
constexpr float MIN_BALANCE = -100.0f;
// A drop of up to 7 units costs nothing; the next 23 units scale linearly up to 100 damage, so a
// drop of 30 deals 100 and a deeper one deals more.
constexpr float FALL_DAMAGE_FREE_DROP = 7.0f;
constexpr float FALL_DAMAGE_SPAN = 23.0f;

bool IsZombieMode() {
  GameManager* gm = GameManager::instance.get();
  return gm && gm->session.isZombieMode;
}

bool InEnclosedSeat(const Actor& a) { return a.seat && a.seat->enclosed; }

// The vignette has a floor of 0.3 at full health, rises to 0.8 at half health and is clamped to 1
// from 30 percent of maxHealth downwards. Health may be below zero after a fatal hit, hence the
// clamp for the bar.
void ShowHealthOnHud(const Actor& a) {
  IngameUi* hud = IngameUi::instance.get();
  if (!hud) return;
  hud->SetHealth(std::max(0.0f, a.health));
  hud->ShowVignette(Mathf::Clamp01(1.0f - a.health / a.maxHealth + 0.3f), 6.0f);
}

void ShowRecoverHealthTip(bool show) {
  if (IngameUi* hud = IngameUi::instance.get())
    if (GameObject* tip = hud->recoverHealthTip.get()) tip->SetActive(show);
}

}  // namespace

// Returns false when the hit is refused and true once it has been applied, whatever the outcome.
// The refusals come first so that a refused hit leaves health and balance untouched; the outcome
// is then chosen from the reduced values, with death ahead of ragdoll push, knock-over and flinch.
bool Actor::Damage(Actor* source, float healthDamage, float balanceDamage, bool isSplashDamage, bool isPiercing,
                   bool isScripted, const Vector3& point, const Vector3& direction, const Vector3& impactForce,
                   bool isExplosion) {
  // 1-3: the debug switch, zombie friendly fire, invulnerability, then the scripts.
  if (!aiControlled && SuperKey::IsTakeDamage()) return false;
  // The team test also covers an actor hurting itself; a hit with no source, such as a fall,
  // passes.
  if (IsZombieMode() && source && source->team == team) return false;
  if (isInvulnerable) return false;
  WDamageInfo info{healthDamage, balanceDamage, isSplashDamage, isPiercing, isScripted, point, direction, impactForce};
  // A true result means a script has swallowed the hit. The code below goes on with the function's
  // parameters, not with info.
  if (onTakeDamage.Invoke(this, source, info)) return false;

  // 4: hero armour takes at most HERO_ARMOR_BUDGET health per burst and caps the balance damage.
  float healthTaken = healthDamage;
  float balanceTaken = balanceDamage;
  // Scripted damage bypasses the armour altogether.
  if (hasHeroArmor && !isScripted) {
    if (!heroArmorAction.TrueDone()) {
      healthTaken = 0.0f;
    } else {
      // With 30 of the 40 already used, a hit of 25 takes only 10 health and fills the budget;
      // further hits then take nothing until DamageFrame has drained some of it.
      healthTaken = std::min(healthDamage, std::max(0.0f, HERO_ARMOR_BUDGET - heroArmorDamage));
      heroArmorDamage = std::min(heroArmorDamage + healthTaken, HERO_ARMOR_BUDGET);
    }
    balanceTaken = std::min(balanceDamage, HERO_ARMOR_MAX_BALANCE_DAMAGE);
  }

  // 5-6: a dead actor and an enclosed seat refuse (the last-hit timer still restarts).
  lastHitAction.Start();
  if (dead) return false;
  // In an enclosed seat only piercing hits always get through; splash is stopped, and direct fire
  // counts only if the seat allows it.
  if (seat && seat->enclosed && !isPiercing && (isSplashDamage || !seat->enclosedDamagedByDirectFire)) return false;

  const bool friendlyFire = source && source->team == team;
  if (healthTaken > 5.0f) combatAction.StartLifetime(25.0f);
  // The controller is told the raw amounts, before hero armour reduced them, whereas the combat
  // timer above goes by the health really taken.
  if (ActorController* c = controller.get())
    c->ReceivedDamage(friendlyFire, healthDamage, balanceDamage, point, direction, impactForce);

  health -= healthTaken;
  // Balance may go negative, which is what triggers the knock-over below; the floor limits how
  // deep repeated hits can push it. Occupants of an enclosed seat lose none.
  if (!InEnclosedSeat(*this)) balance = std::max(balance - balanceTaken, MIN_BALANCE);

  // 12: blood drops, thrown harder with the blood-explosion option.
  const int drops = std::min(static_cast<int>(std::ceil(healthTaken / 10.0f)), MAX_BLOOD_DROPS);
  if (drops > 0) {
    GameModeParameters* params = GameManager::GameParameters();
    const float scale = params && params->bloodExplosions ? 0.3f : 0.1f;
    // A force of length 30 gives a speed of 3 normally; with blood explosions it would give 9 and
    // is cut to 5.
    const Vector3 v = Vector3::ClampMagnitude(impactForce * scale, 5.0f);
    for (int i = 0; i < drops; ++i) DecalManager::CreateBloodDrop(point, v, team);
  }

  // Both flags are sampled before the outcome, because death or a knock-over can change the
  // ragdoll state and the later steps need to know how things stood when the hit landed.
  const bool ragdolled = ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll;
  const bool tumbleHit = isSplashDamage && !fallenOver && balanceTaken > 200.0f;

  if (!aiControlled) {
    // The threshold is a fixed 100, not maxHealth. Each further hit in this range restarts the
    // wait for healing in DamageFrame.
    if (health > 0.0f && health < 100.0f) {
      Log::Info("开始");
      ShowRecoverHealthTip(true);
      regenerateHealthAction.Start();
    } else {
      ShowRecoverHealthTip(false);
    }
  }

  // 15: the outcome.
  if (health <= 0.0f) {
    AudioSource* cry = GetComponent<AudioSource>();
    // The player's death always cries out if there is an audio source; a bot's does so about three
    // times in ten, to one of at most the first three clips.
    if (cry && (!aiControlled || Random::value() < 0.3f)) {
      ActorManager* registry = ActorManager::instance.get();
      const int clips = registry ? std::min(3, static_cast<int>(registry->deadAudioClips.size())) : 0;
      if (clips > 0) cry->PlayOneShot(registry->deadAudioClips[Random::Range(0, clips)]);
    }
    regenerateHealthAction.Stop();
    if (source && !source->aiControlled && source->team != team) {
      if (IngameUi* hud = IngameUi::instance.get()) hud->UpdateContinuousKill(isExplosion);
      // A kill without a held weapon (running someone over) is no primary kill.
      Weapon* held = source->activeWeapon.get();
      // The null test matters: an empty hand and an empty first slot would otherwise compare equal
      // and count as a primary kill.
      if (held && held == source->weapons[0].get()) {
        RunForever::SetPrimaryKillCount(1);
        Log::Info("用主武器杀人");
      }
    }
    HandleKilled(impactForce, source, false);
  } else if (ragdolled) {
    ApplyRigidbodyForce(impactForce);
  } else if (balance < 0.0f) {
    KnockOver(impactForce + Vector3(0.0f, 100.0f, 0.0f));
  } else {
    Hurt(Random::Range(-2.0f, 2.0f));
  }

  // 16: a heavy blast sends the fresh ragdoll tumbling.
  if (tumbleHit && ragdoll && ragdoll->state == ActiveRaggy::State::Ragdoll) {
    // All bodies get the same push at one shared random point, up to 5 units to the side, so it
    // acts off-centre and adds spin as well as lift.
    Vector3 flat = Random::insideUnitSphere();
    flat.y = 0.0f;
    const Vector3 at = Position() + flat * 5.0f;
    for (const Ref<Rigidbody>& rb : ragdoll->rigidbodies)
      if (rb) rb->AddForceAtPosition(Vector3(0.0f, 2.0f, 0.0f), at, ForceMode::VelocityChange);
  }

  // The player leaves here; the heavy-hit timer and the health panel below serve bots only.
  if (!aiControlled) {
    ShowHealthOnHud(*this);
    return true;
  }
  if (balanceTaken > 20.0f) heavyHitAction.Start();
  if (fp::ActorInfo* panel = ActorInfo.get())
    if (Image* bar = panel->ActorHealth.get()) bar->SetFillAmount(health / maxHealth);
  return true;
}

void Actor::Hurt(float x) {
  if (fallenOver || dead) return;
  if (Animator* a = animator.get()) {
    a->SetFloat("hurt x", x);
    a->SetTrigger("hurt");
  }
  hurtAction.Start();
}

// For code that has written balance directly: a negative value is reset to zero and turned into a
// fall, while zero or more changes nothing.
void Actor::OnBalanceSetManually() {
  if (balance >= 0.0f) return;
  balance = 0.0f;
  FallOver();
}

// Writes the value as given, with no clamp, HUD update or death check; the outcome of low health
// is decided in Damage.
void Actor::SetHealth(float value) {
  if (!dead) health = value;
}

// ---- Frames ----------------------------------------------------------------------------------------

void Actor::DamageFrame(float dt) {
  heroArmorDamage = Mathf::MoveTowards(heroArmorDamage, 0.0f, HERO_ARMOR_BUDGET * dt);
  if (aiControlled || dead) return;
  // Not hit for the regeneration time after dropping below 100: healed in full.
  if (regenerateHealthAction.GetEnd() != 0.0f && regenerateHealthAction.Done()) {
    health = maxHealth;
    ShowHealthOnHud(*this);
    ShowRecoverHealthTip(false);
    regenerateHealthAction.Stop();
  }
}

// lastGroundHeight follows the actor while it is not falling and freezes during a fall, so the
// first frame after the fall yields the whole drop. From 20 down to 5 is a drop of 15, and (15 -
// 7) / 23 * 100 gives about 35 damage.
void Actor::TrackFallDamage() {
  const float height = Position().y;
  const bool falling = Velocity().y < -1.0f;
  const bool wasFallingBefore = wasFalling;
  wasFalling = falling;
  if (falling) return;
  groundedAction.Start();
  // While getting up, the height is refreshed without damage, so the body's movement then is not
  // taken for a fall.
  if (!wasFallingBefore || isGettingUp) {
    lastGroundHeight = height;
    return;
  }
  const float drop = lastGroundHeight - height;
  lastGroundHeight = height;
  if (drop <= FALL_DAMAGE_FREE_DROP) return;
  const float damage = (drop - FALL_DAMAGE_FREE_DROP) / FALL_DAMAGE_SPAN * 100.0f;
  Vector3 facing = transform()->forward();
  if (ActorController* c = controller.get()) facing = c->FacingDirection();
  // Marked as piercing, so an enclosed seat does not refuse it; not scripted, so hero armour still
  // applies. Health and balance are charged the same amount.
  Damage(nullptr, damage, damage, false, true, false, Position(), -facing, Vector3(), false);
}

// ---- Death ---------------------------------------------------------------------------------------

void Actor::HandleKilled(const Vector3& force, Actor* killer, bool silent) {
  // Taken before the ragdoll starts, so pathfinding, the spawned prefab and the game mode all work
  // with the place of death.
  const Vector3 position = Position();
  PathfindingManager::RegisterDeath(position);
  lastHitAction.Start();
  if (ActiveRaggy* raggy = ragdoll.get()) {
    raggy->SetDrive(50.0f, 1.0f);
    raggy->SetControl(false);
    if (!Iskulou) raggy->Ragdoll(cachedVelocity);
  }
  ApplyRigidbodyForce(force);
  // A suicide earns no kill credit but still counts as a death on the next line.
  if (killer && killer != this) killer->OnGotKill(this);
  if (ScoreboardActorEntry* entry = ScoreboardUi::GetEntry(Ref<Actor>(this))) entry->AddDeath();
  MarkDead(killer, silent);
  if (GameModeBase* mode = GameModeBase::instance.get()) mode->ActorDied(this, position, false);
  ActorManager* registry = ActorManager::instance.get();
  if (registry && registry->createAfterDeathPrefab && team == GameManager::PlayerTeam() && Random::value() < 0.1f)
    Instantiate(registry->createAfterDeathPrefab.get(), position + Vector3(0.0f, 1.0f, 0.0f), Quaternion::identity());
  if (killer && killer->ActorInfo) killer->ActorInfo->gameObject()->SetActive(false);
  if (ActorInfo) ActorInfo->gameObject()->SetActive(false);
}

void Actor::DropAllWeapons() {
  for (Ref<Weapon>& w : weapons) {
    if (Weapon* weapon = w.get()) weapon->Drop();
    w.reset();
  }
  activeWeapon.reset();
}

// Shared end of both ways to die. The controller and the scripts hear of the death while the
// weapons, seat and ladder are still in place and `dead` is still false; code that reacts to them
// must not rely on that flag. Moving the drop or the seat exit up would change what they see.
void Actor::MarkDead(Actor* killer, bool silent) {
  if (GameObject* marker = Jiantou.get()) marker->SetActive(false);
  climbAction.Stop();
  if (ActorController* c = controller.get()) c->Die(killer);
  SetAnimatorBool("dead", true);
  VornscriptManager::events().onActorDied.Invoke(this, killer, silent);
  DropAllWeapons();
  // Thrown out of a seat (the seat and its vehicle hear of it), off a ladder, the parachute cut.
  LeaveSeat(true);
  ladder.reset();
  CutParachutes();
  if (!aiControlled)
    if (IngameUi* hud = IngameUi::instance.get()) hud->Hide();
  deathTimestamp = Time::time();
  minRagdollTimeAction.Stop();
  getUpAction.Stop();
  highPriorityAction.Stop();
  isGettingUp = false;
  if (ActorController* c = controller.get()) c->DisableInput();
  makesProximityMovementNoise = false;
  dead = true;
  ActorManager::SetDead(this);
}

// Removes an actor without ragdoll, kill credit or a scoreboard death; the game mode is still
// told, with its last argument true.
void Actor::KillSilently() {
  if (ActiveRaggy* raggy = ragdoll.get()) raggy->DisableAnimatedAndRagdollObjects();
  MarkDead(nullptr, true);
  if (GameModeBase* mode = GameModeBase::instance.get()) mode->ActorDied(this, Position(), true);
}

// ---- Credit --------------------------------------------------------------------------------------

void Actor::OnGotKill(Actor* victim) {
  if (!aiControlled && victim && victim->aiControlled) {
    auto* bot = dynamic_cast<AiActorController*>(victim->controller.get());
    if (bot && bot->modifier.showKillMessage) {
      KillIndicatorUi::ShowActorMessage(multiLangConst::GetValue("击败"), victim);
      KillIndicatorUi::PlayKillChime();
    }
  }
  ScoreboardActorEntry* entry = ScoreboardUi::GetEntry(Ref<Actor>(this));
  // Without a scoreboard entry the HUD number below is skipped too.
  if (!entry) return;
  if (victim && victim->team == team) {
    entry->SubtractKill();
    return;
  }
  // The HUD number grows by 1 in zombie mode and by 2 otherwise, while the scoreboard gets a
  // single AddKill either way.
  if (!aiControlled)
    if (IngameUi* hud = IngameUi::instance.get()) hud->AddKillNumber(IsZombieMode() ? 1 : 2);
  entry->AddKill();
}

void Actor::OnGotVehicleKill(bool damagedOnly, Vehicle* vehicle) {
  if (!aiControlled && vehicle) {
    // The trailing space is part of the lookup key, so it has to stay in step with the language
    // table.
    const std::string what = multiLangConst::GetValue(damagedOnly ? "重创 " : "摧毁 ");
    KillIndicatorUi::ShowMessage(what + multiLangConst::GetValue(vehicle->gameObject()->name()));
  }
  if (damagedOnly) return;
  if (ScoreboardActorEntry* entry = ScoreboardUi::GetEntry(Ref<Actor>(this))) entry->AddVehicle();
}

void Actor::OnGotFlagCapture() {
  if (ScoreboardActorEntry* entry = ScoreboardUi::GetEntry(Ref<Actor>(this))) entry->AddFlag();
}

}  // namespace fp
