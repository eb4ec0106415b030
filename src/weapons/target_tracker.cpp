/*
 * Finds what a weapon is aimed at and decides whether it may fire. Update paces Scan, which keeps
 * or replaces the vehicle target and works out the point target; LateUpdate shows the outcome
 * through indicator objects. A lock is vehicleTarget plus lockTimer: Scan restarts the timer
 * whenever the target is lost or chosen anew, so TargetIsLocked needs one vehicle held for the
 * full lock time.
 */
#include "weapons/target_tracker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "engine/physics/physics.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"
#include "weapons/weapon.h"

namespace fp {

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;

void SetActiveIfSet(const Ref<GameObject>& target, bool active) {
  if (GameObject* go = target.get()) go->SetActive(active);
}

}  // namespace

void TargetTracker::Awake() {
  // Angles are full cone widths kept as cosines, to compare directly with dot products: a
  // fieldOfView of 30 gives cos 15, about 0.966. A larger cosine means a narrower cone.
  lockDot = std::cos(fieldOfView / 2.0f * DEG_TO_RAD);
  pointTargetDot = std::cos(maxPointTargetAngle / 2.0f * DEG_TO_RAD);
  scanTimer = TimedAction(1.0f / scanFrequency);
  lockTimer = TimedAction(lockTime);
  Weapon* parentWeapon = GetComponentInParent<Weapon>(true);
  if (!parentWeapon) {
    // Nothing to track for: the tracker switches itself off for good.
    SetEnabled(false);
    return;
  }
  weapon = parentWeapon;
  parentWeapon->targetTracker = this;
  // AI users get a wider cone: the cap can only lower the cosine on mounted weapons, and 0 on
  // others accepts anything in the front half.
  aiLockDot = parentWeapon->IsMountedWeapon() ? std::min(lockDot, AI_MOUNTED_LOCK_DOT_CAP) : 0.0f;
  // A lock type that is neither Point nor Vehicle turns both on.
  useVehicleLock = lockType != LockType::Point;
  usePointTarget = lockType != LockType::Vehicle;
}

void TargetTracker::OnEquip(Weapon* equipped) {
  (void)equipped;
  lookAlongWeapon = true;
}

bool TargetTracker::TargetIsLocked() const { return vehicleTarget && lockTimer.TrueDone(); }

bool TargetTracker::CanFire() const {
  return !requireLockToFire || (useVehicleLock && TargetIsLocked()) || PointTargetIsAvailable();
}

Actor* TargetTracker::User() const {
  Weapon* w = weapon.get();
  return w ? w->user() : nullptr;
}

bool TargetTracker::UserIsAi() const {
  Actor* u = User();
  return u && u->aiControlled;
}

void TargetTracker::Update() {
  Actor* u = User();
  if (!weapon || !u || !scanTimer.TrueDone()) return;
  // An AI user counts as aiming all the time; a player must have this weapon active.
  const bool aiming = u->aiControlled || (u->activeWeapon.get() == weapon.get() && u->IsAiming());
  // The first scan that sees aiming starts the tap timer and leaves lookAlongWeapon alone, so the
  // release can tell a tap from a hold.
  if (aiming && !wasAiming) {
    aimTapTimer.Start();
    wasAiming = true;
    scanTimer.Start();
    Scan();
    return;
  }
  if (aiming && wasAiming) lookAlongWeapon = false;
  // Letting go before the tap timer ends selects looking along the weapon; a longer hold returns
  // to the user's view.
  if (!aiming && wasAiming) lookAlongWeapon = !aimTapTimer.TrueDone();
  wasAiming = aiming;
  scanTimer.Start();
  Scan();
}

// An AI needs a spotted target. A player needs to aim, unless requireAim is off or the mounted
// weapon's own direction is in use.
bool TargetTracker::LockConditionHolds() const {
  Actor* u = User();
  if (!u) return false;
  if (u->aiControlled) {
    ActorController* c = u->controller.get();
    return c && c->HasSpottedTarget();
  }
  const Weapon* w = weapon.get();
  return !requireAim || (w && w->aiming) || (useMountedWeaponUserLook && lookAlongWeapon);
}

void TargetTracker::Scan() {
  Weapon* w = weapon.get();
  Actor* u = User();
  if (!w || !u) return;
  scanOrigin = transform()->position();
  ActorController* c = u->controller.get();
  // A mounted weapon searches along its own forward axis unless the user's look is enabled and
  // currently selected.
  const bool alongView = !w->IsMountedWeapon() || (useMountedWeaponUserLook && !lookAlongWeapon);
  scanDirection = alongView && c ? c->FacingDirection().normalized() : transform()->forward();

  const bool lockCondition = LockConditionHolds();
  const bool canLock = useVehicleLock && !(onlyLockWhenWeaponIsEquipped && !w->unholstered) && lockCondition;
  // Losing the condition drops the vehicle and restarts the timer, so no progress towards a lock
  // carries over.
  if (!canLock) {
    vehicleTarget.reset();
    lockTimer.Start();
  } else if (!vehicleTarget || !LockTest(vehicleTarget.get())) {
    vehicleTarget = ChooseVehicle();
    lockTimer.Start();
  }
  if (Vehicle* target = vehicleTarget.get()) target->MarkAsBeingLocked();

  if (usePointTarget) {
    // While the condition fails, the last point stays put in the world; only its angle and line of
    // sight are refreshed below.
    if (lockCondition) {
      RaycastHit hit;
      pointTargetPoint = Physics::Raycast(scanOrigin, scanDirection, hit, POINT_TARGET_RANGE, POINT_TARGET_MASK)
                             ? hit.point
                             : scanOrigin + scanDirection * POINT_TARGET_RANGE;
    }
    const Vector3 d = (pointTargetPoint - scanOrigin).normalized();
    pointTargetInRange = pointTargetDot < Vector3::Dot(d, transform()->forward());
    if (!pointTargetInRange) {
      pointTargetLos = pointTargetPoint;
    } else {
      RaycastHit hit;
      // The second ray runs towards the stored point, so an obstacle that has come between becomes
      // the point reported.
      pointTargetLos = Physics::Raycast(scanOrigin, d, hit, POINT_TARGET_RANGE, POINT_TARGET_MASK)
                           ? hit.point
                           : scanOrigin + d * POINT_TARGET_RANGE;
    }
  }
  if (!updatePositionIndicatorEveryFrame) UpdateIndicators();
}

// Relies on the scanOrigin and scanDirection that Scan sets before calling it.
bool TargetTracker::LockTest(Vehicle* vehicle) const {
  if (!vehicle || vehicle->CountermeasuresAreActive()) return false;
  const Vector3 v = vehicle->TargetLockPoint() - transform()->position();
  const float length = v.magnitude();
  // A zero-length vector has no direction and would divide by zero below.
  if (length <= 0.0f) return false;
  const float threshold = UserIsAi() ? aiLockDot : lockDot;
  if (!(Vector3::Dot(v / length, scanDirection) > threshold)) return false;
  // The ray stops at the lock point, so nothing beyond the vehicle can block the lock.
  return !Physics::Raycast(scanOrigin, v / length, length, LINE_OF_SIGHT_MASK);
}

Vehicle* TargetTracker::ChooseVehicle() const {
  Actor* u = User();
  ActorManager* registry = ActorManager::instance.get();
  const Weapon* w = weapon.get();
  if (!u || !registry || !w) return nullptr;
  struct Candidate {
    Vehicle* vehicle;
    float score;
  };
  std::vector<Candidate> candidates;
  const Vector3 origin = transform()->position();
  for (const Ref<Vehicle>& ref : registry->vehicles) {
    Vehicle* v = ref.get();
    if (!v) continue;
    if (!lockOntoEmptyVehicles && v->IsEmpty()) continue;
    if (v->ownerTeam == u->team) continue;
    const WeaponEffectiveness e = w->EffectivenessAgainst(v->targetType);
    if (e == WeaponEffectiveness::No) continue;
    float score = Vector3::Distance(v->transform()->position(), origin);
    // Lower scores win, so the bonus acts as metres taken off: with a bonus of 100, a preferred
    // vehicle at 300 m beats an ordinary one at 250 m.
    if (e == WeaponEffectiveness::Preferred) score -= PREFERRED_TARGET_BONUS;
    candidates.push_back({v, score});
  }
  std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
  if (u->aiControlled) {
    if (auto* bot = dynamic_cast<AiActorController*>(u->controller.get()); bot && bot->HasTarget()) {
      Actor* target = bot->GetTarget();
      Seat* seat = target ? target->seat.get() : nullptr;
      if (Vehicle* seated = seat ? seat->vehicle.get() : nullptr) {
        auto it = std::find_if(candidates.begin(), candidates.end(), [seated](const Candidate& c) { return c.vehicle == seated; });
        // Moves the vehicle the bot's target sits in to the front and keeps the others in order.
        // One filtered out above isn't brought back.
        if (it != candidates.end()) std::rotate(candidates.begin(), it, it + 1);
      }
    }
  }
  // LockTest may cast a ray, so it runs in score order and stops at the first vehicle that passes.
  for (const Candidate& c : candidates)
    if (LockTest(c.vehicle)) return c.vehicle;
  return nullptr;
}

void TargetTracker::LateUpdate() {
  if (updatePositionIndicatorEveryFrame) UpdateIndicators();
  const bool held = static_cast<bool>(vehicleTarget);
  const bool locked = TargetIsLocked();
  // A lock requires a held vehicle, so the locking and locked objects are never requested active
  // together.
  SetActiveIfSet(activateWhenLocking, held && !locked);
  SetActiveIfSet(activateWhenLocked, locked);
  SetActiveIfSet(activateWhenPointTargetInRange, usePointTarget && pointTargetInRange);
  SetActiveIfSet(activateWhenPointTargetOutOfRange, usePointTarget && !pointTargetInRange);
}

void TargetTracker::UpdateIndicators() {
  // A vehicle takes precedence over the point; with neither in use, the indicators stay where they
  // were.
  if (Vehicle* target = vehicleTarget.get()) {
    if (Transform* t = trackingPositionIndicator.get()) t->SetPosition(target->TargetLockPoint());
  } else if (usePointTarget) {
    if (Transform* t = pointTargetPositionIndicator.get()) t->SetPosition(pointTargetLos);
  }
}

}  // namespace fp
