// The bots' perception (sight, fog, weapon evaluation), target choice and tracking, and combat
// (acquiring, the trigger, weapon choice, the ammunition box).
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "ai/ai_actor_controller.h"
#include "ai/ai_weapon_use.h"
#include "ai/squad.h"
#include "ai/detection_ui.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/light.h"
#include "engine/runtime/log.h"
#include "vehicles/car_horn.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

using Eval = AiActorController::EvaluatedWeaponEffectiveness;

// ---- perception

bool AiActorController::CanSeeActorFOV(const Actor* other) const {
  if (!other) return false;
  // Highlighted actors pass this test from any direction, as does everyone when the modifier turns
  // the view cone off. The distance and fog limits are a separate test in CanSeeActorFog.
  if (modifier.ignoreFovCheck || other->IsHighlighted()) return true;
  const Vector3 d = other->Position() - OwnPosition();
  // Two actors at the same spot give no direction to normalise, so they count as in view.
  if (d.sqrMagnitude() <= 0.0f) return true;
  // The cone follows swayedFacing, which Update rebuilds from the aim rotation plus sway, so what
  // a bot can see shifts with its aim and not with the body's rotation.
  return Vector3::Dot(d.normalized(), swayedFacing) > SIGHT_FOV_DOT;
}

// Same cone as CanSeeActorFOV, but measured from the bot's center instead of its position, and
// with no exemption for highlights or the modifier.
bool AiActorController::CanSeePointFOV(const Vector3& point) const {
  const Vector3 d = point - OwnCenter();
  if (d.sqrMagnitude() <= 0.0f) return true;
  return Vector3::Dot(d.normalized(), swayedFacing) > SIGHT_FOV_DOT;
}

// Answers by a random roll when the chance is below 1, so two calls with the same arguments can
// differ. Callers should not expect a stable result within one tick.
bool AiActorController::CanSeeActorFog(const Actor* other, float distance) {
  if (!other) return false;
  // The target already spotted passes without a roll. Otherwise an unlucky draw in fog could hide
  // an enemy the bot is already fighting.
  if (HasSpottedTarget() && other == target.get()) return true;
  const bool highlighted = other->IsHighlighted();
  if (!highlighted && distance > modifier.maxDetectionDistance) return false;
  float c = 1.0f;
  if (RenderSettings::fog) {
    float x = RenderSettings::fogDensity * distance;
    const auto type = other->GetTargetType();
    if (type == ActorTargetType::Air || type == ActorTargetType::AirFastMover) x *= 0.5f;
    // The chance is the square of exp(-x*x). With density 0.01 and distance 50, x is 0.5 and the
    // chance about 0.61 before the multipliers; for an air target x is halved to 0.25 and the
    // chance rises to about 0.88.
    const float e = std::exp(-x * x);
    c = e * e * (highlighted ? 2.0f : 1.0f) * PARAMETERS.VISIBILITY_MULTIPLIER;
  }
  // The vehicle's factor applies with or without fog, so an occupant of a vehicle with a factor
  // below 1 can be missed in clear air too.
  if (const Seat* s = other->seat.get())
    if (const Vehicle* v = s->vehicle.get()) c *= v->spotChanceMultiplier;
  // A chance of 1 or more returns before a number is drawn. The draws come from the bot's own
  // seeded stream, so adding or removing one here changes its later random choices.
  return c >= 1.0f || random.value() < c;
}

const AiActorController::FocusDistance& AiActorController::FocusDistanceFor(FocusType type) const {
  switch (type) {
    case FocusType::Vehicle: return vehicleFocusDistance;
    case FocusType::HugeVehicle: return hugeVehicleFocusDistance;
    default: return infantryFocusDistance;
  }
}

// A missing actor, one on foot and one whose seat has no vehicle are all treated as infantry.
AiActorController::FocusType AiActorController::FocusTypeOf(const Actor* other) {
  const Seat* s = other ? other->seat.get() : nullptr;
  const Vehicle* v = s ? s->vehicle.get() : nullptr;
  if (!v) return FocusType::Infantry;
  return v->isHuge ? FocusType::HugeVehicle : FocusType::Vehicle;
}

// Gives 0 when either actor is missing, which range checks read as point blank, so callers test
// for null first where that matters.
float AiActorController::DistanceTo(const Actor* other) const {
  const Actor* a = actor.get();
  if (!a || !other) return 0.0f;
  // The manager's distance is asked for only between teams 0 and 1, with its tables ready and both
  // indices assigned. Any other pair, such as two actors of one team, is measured directly.
  const bool tablePair = (a->team == 0 && other->team == 1) || (a->team == 1 && other->team == 0);
  if (tablePair && ActorManager::instance.get() && ActorManager::instance->lookupTablesReady &&
      a->teamActorIndex >= 0 && other->teamActorIndex >= 0)
    return ActorManager::ActorsDistance(a, other);
  return Vector3::Distance(a->Position(), other->Position());
}

AiActorController::EvaluatedWeaponEffectiveness AiActorController::BaseToEvaluatedEffectiveness(WeaponEffectiveness base,
                                                                                               float rangeRatio) {
  if (base == WeaponEffectiveness::No || rangeRatio > 2.0f) return Eval::No;
  const bool preferred = base == WeaponEffectiveness::Preferred;
  if (rangeRatio > 1.0f) return preferred ? Eval::PreferredRangePenalty : Eval::StandardRangePenalty;
  return preferred ? Eval::Preferred : Eval::Standard;
}

AiActorController::EvaluatedWeaponEffectiveness AiActorController::EvaluateWeaponAgainst(const Weapon* weapon,
                                                                                        const Actor* other) const {
  if (!weapon || !other || !ai_weapon::Usable(weapon) || !other->CanBeDamagedBy(weapon)) return Eval::No;
  // The danger check looks at the enemy closest to the target, which may be one of the bot's own
  // side. If that one stands inside the weapon's danger range the weapon is ruled out, unless the
  // target is high priority.
  if (!other->IsHighPriorityTarget() && other->closestEnemyDistance < weapon->teammateDangerRange) return Eval::No;
  const float distance = DistanceTo(other);
  float r = 0.0f;
  // Melee has no gradual range penalty: beyond the charge range it is No, and within it the ratio
  // stays 0.
  if (weapon->IsMeleeWeapon()) {
    if (distance > modifier.meleeChargeRange) return Eval::No;
  } else {
    // The added 1 keeps the division defined for an effective range of 0. With an effective range
    // of 99, a target at 150 gives 1.5 and the range penalty, and one beyond 200 gives No.
    r = distance / (weapon->configuration.effectiveRange + 1.0f);
  }
  return BaseToEvaluatedEffectiveness(ai_weapon::EffectivenessAgainst(weapon, other->GetTargetType()), r);
}

// Relies on the evaluation values being declared from worst to best, with No lowest. An empty
// list, or one of empty slots, gives No.
AiActorController::EvaluatedWeaponEffectiveness AiActorController::GetMaxEffectiveness(const std::vector<Ref<Weapon>>& list,
                                                                                      const Actor* other) const {
  Eval best = Eval::No;
  for (const Ref<Weapon>& w : list)
    if (const Weapon* weapon = w.get()) {
      const Eval e = EvaluateWeaponAgainst(weapon, other);
      if (e > best) best = e;
    }
  return best;
}

AiActorController::EvaluatedWeaponEffectiveness AiActorController::GetEffectivenessAgainst(const Actor* other) const {
  const Actor* a = actor.get();
  if (!a) return Eval::No;
  // In a seat that forbids personal weapons only the seat's own list counts, so such a seat
  // without weapons rates No against everyone.
  if (const Seat* s = a->seat.get(); s && !s->CanUsePersonalWeapons()) return GetMaxEffectiveness(s->weapons, other);
  return GetMaxEffectiveness({a->weapons.begin(), a->weapons.end()}, other);
}

// Here the presence of mounted weapons picks the list, not the permission to use personal ones as
// in GetEffectivenessAgainst. The two can therefore consult different lists for the same seat.
bool AiActorController::HasEffectiveWeaponAgainst(const Actor* other) const {
  const Actor* a = actor.get();
  if (!a) return false;
  if (const Seat* s = a->seat.get(); s && s->HasAnyMountedWeapons()) return GetMaxEffectiveness(s->weapons, other) > Eval::No;
  return GetMaxEffectiveness({a->weapons.begin(), a->weapons.end()}, other) > Eval::No;
}

bool AiActorController::HasTarget() const { return target && !target->dead; }

// Starts the gradual detection from zero. Update then advances it each frame until it completes
// and clears the flag.
void AiActorController::ActivateSlowTargetDetection(float speed) {
  detectionSpeed = speed;
  slowTargetDetection = true;
  targetDetectionProgress = 0.0f;
}

void AiActorController::UpdateSlowDetection(float dt) {
  float rate = detectionSpeed;
  if (HasTarget()) {
    // Closeness is tested first, so a prone target within 25 is still noticed at triple speed. At
    // speed 0.5, detection takes 2 seconds normally, about 0.67 close up and 4 for a distant prone
    // target.
    if (targetDistance < 25.0f) rate *= 3.0f;
    else if (target->stance == Actor::Stance::Prone) rate *= 0.5f;
  }
  // Progress runs back towards 0 at the same rate when there is no target, so a brief loss costs
  // only part of what was gained.
  targetDetectionProgress = Mathf::MoveTowards(targetDetectionProgress, target ? 1.0f : 0.0f, rate * dt);
  if (targetDetectionProgress >= 1.0f) {
    slowTargetDetection = false;
    // The aim error is drawn anew at the moment of detection, so the bot begins to settle its aim
    // now and not while it was still noticing the target.
    StartAcquireTarget(1.0f);
  }
}

// ---- targets

bool AiActorController::IsCommittedTarget(const Actor* other, Eval) const {
  // Turrets and aircraft commit too; seats come with the vehicle routines.
  return other && other->IsHighPriorityTarget();
}

// True means a switch is worth evaluating, not that a better weapon exists. A weapon that is
// effective but not Preferred is reconsidered too, and so is a Preferred one being reloaded within
// 40.
bool AiActorController::ShouldReconsiderActiveWeapon(float distance) const {
  const Weapon* w = ActiveWeapon();
  if (!w || !target) return true;
  if (EvaluateWeaponAgainst(w, target.get()) == Eval::No) return true;
  if (ai_weapon::EffectivenessAgainst(w, target->GetTargetType()) != WeaponEffectiveness::Preferred) return true;
  return ai_weapon::Reloading(w) && distance < 40.0f;
}

void AiActorController::SetTarget(Actor* other) {
  // The refresh timer restarts even when the call changes nothing, for instance when the same
  // target is chosen again.
  targetRefreshAction.Start();
  const Actor* a = actor.get();
  // Choosing the present target again must stop here, or each selection step would draw a new aim
  // error and the bot would never settle its aim.
  if (!other || !a || other == target.get() || other->team == a->team) return;
  // 1.
  const bool again = other == previousTarget.get();
  // previousTarget outlives DropTarget, so an enemy that was lost and then found again is
  // recognised and acquired with a smaller error.
  previousTarget = other;
  target = other;
  targetEffectiveness = GetEffectivenessAgainst(other);
  engagementLullAction.StartLifetime(random.Range(6.0f, 10.0f));
  hasClearShot = false;
  RefreshClearShot();
  // 2.
  if (ShouldReconsiderActiveWeapon(targetDistance)) SwitchToBestWeaponAgainst(other);
  // 3.
  targetDistance = DistanceTo(other);
  // lastSeenTargetPosition still holds the last sighting from before this choice, so near means
  // the new target stands within 20 of where the bot was already watching. A known enemy there
  // gets scale 0.1, a new one 0.3; farther off they get 0.8 and 1.
  const bool near = Vector3::Distance(other->Position(), lastSeenTargetPosition) <= 20.0f;
  StartAcquireTarget(again ? (near ? 0.1f : 0.8f) : (near ? 0.3f : 1.0f));
  // 4.
  if (IsCommittedTarget(other, targetEffectiveness)) keepTargetAction.Start();
  // A fresh target ends the sprint to cover.
  sprintToCoverAction.Stop();
  // 5.
  if (!other->aiControlled && slowTargetDetection) DetectionUi::StartDetection(this);
}

// The weapon switch is skipped for a fallen actor, but the target is cleared regardless.
void AiActorController::DropTarget() {
  target.reset();
  const Actor* a = actor.get();
  if (a && !a->fallenOver) SwitchToFirstUsableWeapon();
}

void AiActorController::RefreshClearShot() {
  if (!HasSpottedTarget()) {
    hasClearShot = false;
    return;
  }
  // These cases keep the earlier answer instead of casting a ray. SetTarget clears the flag for a
  // new target, so the flag becomes true only for a bot standing on foot, without a path, and more
  // than 200 away.
  if (seated || hasPath || targetDistance <= 200.0f) return;
  hasClearShot = ActorManager::CanSeeRayTest(actor.get(), target.get(), OwnPosition() + Vector3(0, 0.2f, 0),
                                             target->CenterPosition());
}

// Chooses or keeps the target, then feeds the focus ranges and may ask the bot to halt. Keeping
// applies to committed targets while their timer runs; all others compete anew at each run of the
// step.
void AiActorController::TargetSelectionStep() {
  Actor* a = actor.get();
  if (!a) return;
  // 2.
  const bool keep = HasTarget() && IsCommittedTarget(target.get(), targetEffectiveness) && !keepTargetAction.TrueDone();
  if (!keep) {
    if (Actor* next = ActorManager::GetNextTargetOfActor(a)) SetTarget(next);
    else if (target) DropTarget();
  } else if (ActorManager::ActorsCanSeeEachOther(a, target.get()) &&
             EvaluateWeaponAgainst(ActiveWeapon(), target.get()) > Eval::No) {
    // The commitment is renewed while both see each other and the weapon in hand works, so the
    // timer measures how long the bot stays with a target after losing either.
    keepTargetAction.Start();
  }
  // 3.
  if (!HasSpottedTarget()) return;
  infantryFocusDistance.UpdateTargetDistance(targetDistance);
  vehicleFocusDistance.UpdateTargetDistance(targetDistance);
  hugeVehicleFocusDistance.UpdateTargetDistance(targetDistance);
  RefreshClearShot();
  const Weapon* w = ActiveWeapon();
  if (!w || nearAttackTarget || (isSquadLeader && !driving) || IsTakingFire()) return;
  const int halt = static_cast<int>(w->configuration.haltStrategy);
  if (halt <= 1) return;
  const bool preferred = targetEffectiveness == Eval::Preferred || targetEffectiveness == Eval::PreferredRangePenalty;
  // Strategy 2 needs both a preferred rating and long range, 3 only the rating, 4 only the range,
  // and higher values halt without condition. With strategy 2, a Standard rating never halts the
  // bot, however far the target.
  if ((!(halt == 2 || halt == 3) || preferred) &&
      (!(halt == 2 || halt == 4) || targetDistance > PARAMETERS.HALT_LONG_RANGE_ENGAGEMENT_RANGE))
    holdPositionAction.StartLifetime(1.0f);
}

void AiActorController::TrackingStep() {
  if (!HasSpottedTarget()) return;
  Actor* t = target.get();
  const Eval e = GetEffectivenessAgainst(t);
  if (e == Eval::No || t->dead) {
    DropTarget();
    return;
  }
  // The last seen position, velocity and distance are frozen while the target is out of sight, so
  // the code that uses them works from the last sighting.
  if (ActorManager::ActorsCanSeeEachOther(actor.get(), t)) {
    lastSeenTargetPosition = t->Position();
    lastSeenTargetVelocity = t->Velocity();
    targetDistance = Vector3::Distance(OwnPosition(), lastSeenTargetPosition);
  }
  targetEffectiveness = e;
}

// ---- combat

void AiActorController::StartAcquireTarget(float scale) {
  if (!HasTarget()) return;
  const Vector3 u = random.onUnitSphere();
  const float w = random.Range(-1.0f, 1.0f);
  const Vector3 d = target->Position() - OwnPosition();
  // The offset has a part in a random direction that grows with distance, and a part along the
  // line to the target that makes the bot aim short or long. AimPoint fades both out over the
  // timer started below.
  acquireAimOffset = u * (PARAMETERS.ACQUIRE_TARGET_OFFSET_PER_METER * targetDistance) +
                     d * (w * PARAMETERS.ACQUIRE_TARGET_DEPTH_EXTRA_OFFSET_PER_METER * scale *
                          modifier.aquireTargetAimOffsetMultiplier);
  acquireTargetAction.StartLifetime(random.Range(1.0f, 1.2f) * PARAMETERS.ACQUIRE_TARGET_DURATION_BASE +
                                    PARAMETERS.ACQUIRE_TARGET_DURATION_PER_METER * targetDistance);
}

Vector3 AiActorController::AimPoint() const {
  if (!target) return Vector3();
  const float q = acquireTargetAction.Ratio();
  // The error shrinks slowly at first and faster towards the end: at ratio 0.5 three quarters of
  // the offset remain, at 0.9 about a fifth, and at 1 none.
  return target->CenterPosition() + acquireAimOffset * (1.0f - q * q);
}

Vector3 AiActorController::AimLead() const {
  if (!target) return Vector3();
  return ai_weapon::Lead(ActiveWeapon(), OwnPosition(), target->Position(), target->Velocity());
}

float AiActorController::AimSwing() const {
  const Actor* a = actor.get();
  float swing = a && a->parachuteDeployed ? PARAMETERS.AIM_SWING_PARACHUTING : 0.0f;
  if (const Weapon* w = ActiveWeapon()) swing += w->configuration.aiAimSwing;
  return swing;
}

// CombatStep flips fireToggle on each pass that gets beyond the bomb hold, so a weapon without
// automatic fire gets a press on every other one, while an automatic one is held down.
bool AiActorController::TriggerPulse() const {
  const Weapon* w = ActiveWeapon();
  return (w && w->configuration.autoFire) || fireToggle;
}

void AiActorController::SwitchToSlot(int slot) { ai_weapon::SwitchTo(actor.get(), slot); }

void AiActorController::SwitchToBestWeaponAgainst(const Actor* other) {
  Actor* a = actor.get();
  if (!a) return;
  // The slot with the best evaluation above No, a lower slot winning ties.
  auto bestOf = [&](const auto& candidates) {
    int best = -1;
    Eval bestEval = Eval::No;
    // Slots are walked from the last to the first and an equal rating replaces the earlier find,
    // which is how the lower slot wins. With Standard in slots 0 and 2, slot 2 is found first and
    // then replaced by 0.
    for (int s = static_cast<int>(candidates.size()) - 1; s >= 0; --s) {
      const Eval e = EvaluateWeaponAgainst(candidates[static_cast<size_t>(s)].get(), other);
      if (e > Eval::No && e >= bestEval) {
        bestEval = e;
        best = s;
      }
    }
    return best;
  };
  // Seated with a seat weapon in hand, the seat's weapons are the candidates.
  if (const Seat* seat = a->seat.get(); seat && seat->HasActiveWeapon()) {
    const int best = bestOf(seat->weapons);
    if (best >= 0 && seat->weapons[static_cast<size_t>(best)].get() != a->activeWeapon.get()) a->SwitchWeapon(best);
    // With a seat weapon in hand the search ends here even if none of them works; personal weapons
    // are not tried.
    return;
  }
  if (const int best = bestOf(a->weapons); best >= 0) SwitchToSlot(best);
}

void AiActorController::SwitchToFirstUsableWeapon() {
  Actor* a = actor.get();
  if (!a) return;
  // Seated with mounted weapons, the slots are the seat's (the actor's switch takes them so).
  if (const Seat* seat = a->seat.get(); seat && seat->HasAnyMountedWeapons()) {
    for (int s = 0; s < static_cast<int>(seat->weapons.size()); ++s) {
      const Weapon* w = seat->weapons[static_cast<size_t>(s)].get();
      if (ai_weapon::Usable(w)) {
        if (w != a->activeWeapon.get()) a->SwitchWeapon(s);
        return;
      }
    }
    // When no mounted weapon is usable the present one stays in hand. Going on to the loop below
    // would pass personal slot numbers to a switch that reads them as seat slots.
    return;
  }
  for (int s = 0; s < static_cast<int>(a->weapons.size()); ++s) {
    const Weapon* w = a->weapons[static_cast<size_t>(s)].get();
    if (ai_weapon::Usable(w)) {
      if (w != a->activeWeapon.get()) SwitchToSlot(s);
      return;
    }
  }
}

void AiActorController::SwitchToRepairWeapon() {
  const Actor* a = actor.get();
  if (a)
    for (int s = 0; s < static_cast<int>(a->weapons.size()); ++s)
      if (const Weapon* w = a->weapons[static_cast<size_t>(s)].get(); w && w->CanRepair()) {
        SwitchToSlot(s);
        return;
      }
  Log::Warning("Failed to switch to repair weapon!");
}

void AiActorController::Repair(Vehicle* vehicle) {
  repairVehicle = vehicle;
  if (!vehicle) return;
  // Picks a random point on the circle of the avoidance radius, so that several repairers spread
  // around the vehicle. With radius 4 and an angle of 90 degrees the goal lies 4 along z from the
  // middle.
  const float angle = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
  const float r = vehicle->GetAvoidanceCoarseRadius();
  Goto(vehicle->transform()->position() + Vector3(std::cos(angle) * r, 0.0f, std::sin(angle) * r));
}

bool AiActorController::IsRepairing() const {
  const Squad* s = squad.get();
  const Vehicle* v = repairVehicle.get();
  if (!s || !s->order || s->order->type != Order::OrderType::Repair || !temporaryCoverAction.TrueDone() || !v) return false;
  // The distance is measured to the edge of the avoidance circle: with radius 4, the bot counts as
  // repairing from closer than 6 to the vehicle's position.
  return Vector3::Distance(OwnPosition(), v->transform()->position()) - v->GetAvoidanceCoarseRadius() < 2.0f;
}

void AiActorController::CombatStep() {
  Actor* a = actor.get();
  if (!a) return;
  // After a bomb release the trigger stays pressed until the drop timer ends, and the rest of the
  // step, including the aim check, is skipped meanwhile.
  if (bombHold_) {
    if (!bombDropAction.TrueDone()) {
      fire = true;
      return;
    }
    bombHold_ = false;
  }
  // 1.
  const bool triggerHeld = firedLastStep_;
  if (combatStarted_ && firedLastStep_) {
    justFiredAction.Start();
    recentlyEngagedAction.Start();
  }
  combatStarted_ = true;
  // 2.
  fire = !fireBurstAction.TrueDone();
  fireToggle = !fireToggle;
  const bool spotted = HasSpottedTarget();
  // 4.
  if (spotted) recentlyEngagedAction.Start();
  // 5.
  Weapon* w = ActiveWeapon();
  // Waits until the just fired timer is over, so the weapon is not swapped away directly after its
  // last shot.
  if (w && w->unholstered && !ai_weapon::Usable(w) && justFiredAction.TrueDone()) {
    if (!target) SwitchToFirstUsableWeapon();
    else if (HasEffectiveWeaponAgainst(target.get())) SwitchToBestWeaponAgainst(target.get());
    else {
      DropTarget();
      SwitchToFirstUsableWeapon();
    }
    w = ActiveWeapon();
  }
  // 6.
  if (spotted && w && w->IsMeleeWeapon() && targetDistance < modifier.meleeChargeRange) meleeChargeAction.Start();
  // 7.
  firedLastStep_ = false;
  if (a->dead) {
    fire = false;
  } else if (IsDeployingSmoke()) {
    // The trigger is pulled only in the last 30 percent of the smoke action, which leaves the
    // first part for turning towards the smoke point.
    fire = smokeDeployAction.Ratio() > 0.7f;
  } else if (const Seat* s = a->seat.get(); s && s->IsDriverSeat() && dynamic_cast<const CarHorn*>(s->activeWeapon.get())) {
    // A driver with the horn in hand honks at a teammate blocking the way.
    fire = blockerAhead;
  } else if (AmmoBoxCase()) {
  } else if (!spotted && w) {
    // Out of contact and not reloading, the bot tops up its other weapons from their spare rounds
    // and then goes back to its first usable slot.
    if (recentlyEngagedAction.TrueDone() && !ai_weapon::Reloading(w)) {
      for (const Ref<Weapon>& other : a->weapons)
        if (Weapon* o = other.get(); o && o != w && !o->AmmoFull() && o->HasSpareAmmo()) o->InstantlyReload();
      SwitchToFirstUsableWeapon();
    }
  } else if (!w || !w->unholstered) {
    fire = false;
  } else if (spotted && w->IsEmpty()) {
    if (ShouldReconsiderActiveWeapon(targetDistance)) SwitchToBestWeaponAgainst(target.get());
  } else if (!w->configuration.autoFire && fire && (triggerHeld || w->holdingFire)) {
    // A weapon without automatic fire must see the trigger released between shots. If the last
    // step fired, this one releases, firedLastStep_ becomes false, and the next step may press
    // again.
    fire = false;
  } else if (w->isBomb) {
    fire = ai_weapon::ShouldDropBombs(w, AimPoint(), target->Velocity());
    if (fire) {
      bombDropAction.Start();
      bombHold_ = true;
    }
  } else if (spotted) {
    AimTest();
  }
  firedLastStep_ = fire;
}

// Called as a condition in CombatStep, but it also acts: it turns the bot, pulls the trigger or
// changes the slot. True means the step is handled and the later branches must not run.
bool AiActorController::AmmoBoxCase() {
  Actor* a = actor.get();
  if (HasSpottedTarget() || !a->hasAmmoBox || a->ammoBoxSlot < 0 || a->ammoBoxSlot >= static_cast<int>(a->weapons.size()))
    return false;
  const Weapon* box = a->weapons[static_cast<size_t>(a->ammoBoxSlot)].get();
  if (!box || !box->AmmoFull()) return false;
  ActorManager* m = ActorManager::instance.get();
  const Actor* player = m ? m->player.get() : nullptr;
  const bool playerNeeds = player && !player->dead && player->team == a->team && player->needsResupply;
  const float playerDistance = player ? Vector3::Distance(player->Position(), a->Position()) : 0.0f;
  if (!(playerNeeds && playerDistance < AMMO_BOX_PLAYER_RANGE)) return false;
  // The box is used only once it is really in hand. Until then the call just requests its slot,
  // and a later step comes back here to throw it.
  if (a->activeSlot == a->ammoBoxSlot && a->activeWeapon.get() == box) {
    if (playerDistance < AMMO_BOX_LOOK_RANGE) LookAt(player->CenterPosition());
    fire = TriggerPulse();
  } else {
    SwitchToSlot(a->ammoBoxSlot);
  }
  return true;
}

// Sets fire only in two cases: true when the shot is lined up and free, false when a teammate is
// in the line. The other refusals leave the burst value from CombatStep in place, so a burst runs
// on through a short miss of the aim.
bool AiActorController::AimTest() {
  Actor* a = actor.get();
  Weapon* w = ActiveWeapon();
  // 1.
  const Vector3 m = MuzzlePosition();
  const Vector3 v = AimPoint() - m + AimLead();
  const float L = v.magnitude();
  // 2.
  Vector3 f = FacingDirection();
  // r and u span the plane across the facing, so the test below is a square around the line of
  // fire whose half width is t at the target, not an angle.
  Vector3 r = Vector3::Cross(f, Vector3::up()).normalized();
  Vector3 u = Vector3::Cross(f, r);
  // 3.
  float t = w->configuration.aiAllowedAimSpread + target->GetTargetSize() + AimSwing();
  // A bot that has not had a good shot for 6 to 10 seconds becomes far less strict: with spread 1
  // and target size 0.5, the half width before scaling grows from 1.5 to 21.5.
  if (engagementLullAction.TrueDone()) t += 20.0f;
  t *= PARAMETERS.AI_FIRE_RECTANGLE_BOUND;
  // 4.
  const bool onTarget = Vector3::Dot(f, v) > 0.0f && std::fabs(Vector3::Dot(r, v)) < t && std::fabs(Vector3::Dot(u, v)) < t;
  // 5.
  if (!w->IsMountedWeapon() && L > HOLD_FIRE_WHILE_ACQUIRING_RANGE && w->teammateDangerRange > 0.0f &&
      !acquireTargetAction.TrueDone())
    return false;
  // 6.
  if (!onTarget || !ActorManager::ActorsCanSeeEachOther(a, target.get())) return false;
  // The ray starts 0.3 ahead of the muzzle and stops 5 short of the aim point, so hits close to
  // the target do not count as blocking. At 5 or less no ray would remain, and the check is
  // skipped.
  if (L > 5.0f) {
    RaycastHit hit;
    if (Physics::Raycast(m + f * 0.3f, f, hit, L - 5.0f, FRIENDLY_FIRE_RAY_MASK, QueryTriggerInteraction::Ignore) &&
        hit.collider) {
      const int layer = hit.collider->gameObject()->layer();
      if (layer == Hitbox::LAYER || layer == Hitbox::RAGDOLL_LAYER)
        if (const Hitbox* hb = hit.collider->GetComponent<Hitbox>())
          if (const Hurtable* owner = hb->parent.get(); owner && owner->team == a->team) {
            // Ends a running burst as well, since a teammate has stepped into the line of fire.
            fire = false;
            return false;
          }
    }
  }
  fire = true;
  // The charge time is added so that a weapon which must charge still has the whole random burst
  // left once it is ready.
  fireBurstAction.StartLifetime(random.Range(0.3f, 1.2f) +
                                (w->configuration.useChargeTime ? w->configuration.chargeTime : 0.0f));
  engagementLullAction.StartLifetime(random.Range(6.0f, 10.0f));
  return true;
}

}  // namespace fp
