// The bots' cover use (cover points, temporary cover, sidesteps), their reactions to damage and
// blasts, and the alert of a bot and its squad.
#include "actors/actor.h"
#include "ai/ai_actor_controller.h"
#include "ai/cover_manager.h"
#include "ai/cover_point.h"
#include "ai/squad.h"
#include "core/extensions.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "engine/runtime/routine.h"
#include "engine/runtime/time.h"

namespace fp {

// ---- cover points

bool AiActorController::FindCover() { return FindCoverAtPoint(OwnPosition()); }

// The old point is released before the search, so its taken flag is already clear when the manager
// looks for a vacant one. If none is found the bot still walks to the requested place, and false
// tells the caller that it holds no cover.
bool AiActorController::FindCoverAtPoint(const Vector3& point) {
  LeaveCover();
  const CoverManager* m = CoverManager::instance.get();
  if (CoverPoint* c = m ? m->ClosestVacant(point) : nullptr) return EnterCover(c);
  CancelPath(false);
  Goto(point);
  return false;
}

bool AiActorController::FindCoverAwayFrom(const Vector3&) {
  LeaveCover();
  const CoverManager* m = CoverManager::instance.get();
  CoverPoint* c = m ? m->ClosestVacantCoveringAwayFrom(OwnPosition()) : nullptr;
  return c && EnterCover(c);
}

// Unlike FindCoverAtPoint, a failed search gives no new movement order: the bot has given up its
// old cover and gets false.
bool AiActorController::FindCoverTowards(const Vector3& direction) {
  LeaveCover();
  const CoverManager* m = CoverManager::instance.get();
  CoverPoint* c = m ? m->GetCoverPositionAgainstDirection(OwnPosition(), direction) : nullptr;
  return c && EnterCover(c);
}

// A null or taken point is refused before the old cover is given up, so a failed call changes
// nothing. The bot's own current point also counts as taken. On success the taken flag and the
// cover reference are set together, and LeaveCover undoes both.
bool AiActorController::EnterCover(CoverPoint* point) {
  if (!point || point->taken) return false;
  LeaveCover();
  point->taken = true;
  cover = point;
  Goto(point->transform()->position());
  if (!HasSpottedTarget()) {
    sprintToCoverAction.StartLifetime(random.Range(3.0f, 9.0f));
    sprintToCoverExtraAction.StartLifetime(random.Range(3.0f, 5.0f));
  }
  return true;
}

// May be called without any cover held. The flag has to be cleared before the reference is reset,
// or the point would stay taken with no bot left to release it.
void AiActorController::LeaveCover() {
  inCover = false;
  if (CoverPoint* c = cover.get()) c->taken = false;
  cover.reset();
}

// ---- temporary cover and sidesteps

void AiActorController::TemporaryCoverOrDodge() {
  const Squad* s = squad.get();
  // The dodge is the alternative for bots outside such a cell or denied cover by their squad. A
  // bot that passes this test with neither a spotted target nor incoming fire does nothing.
  if (inCqcCell && (!s || s->AllowTakeTemporaryCover())) {
    if (HasSpottedTarget()) TakeTemporaryCoverAgainstPoint(target->CenterPosition());
    else if (IsTakingFire()) TakeTemporaryCoverAgainstDirection(takingFireDirection);
  } else if (HasSpottedTarget() && targetDistance < DODGE_RANGE && !IsDodging()) {
    Dodge();
  }
}

namespace {

// A follower of a following squad far from its leader keeps up instead of taking cover.
bool TooFarFromLeader(const AiActorController& bot) {
  const Squad* s = bot.squad.get();
  const ActorController* leader = s ? s->Leader() : nullptr;
  // Any missing link counts as near enough, so a bot with no squad, a leader without an actor or
  // the leader itself may still take cover.
  if (!s || !s->shouldFollow || !leader || leader == &bot || !leader->actor || !bot.actor) return false;
  return Vector3::Distance(leader->actor->Position(), bot.actor->Position()) > AiActorController::TEMPORARY_COVER_LEADER_RANGE;
}

}  // namespace

void AiActorController::TakeTemporaryCoverAgainstPoint(const Vector3& point) {
  if (TooFarFromLeader(*this)) return;
  // A held point that already covers against the threat is kept, and only the timer is restarted.
  // If the search finds nothing, the method returns before the timer starts and the old cover
  // stays held.
  if (!cover || !cover->CoversPoint(point)) {
    const CoverManager* m = CoverManager::instance.get();
    CoverPoint* c = m ? m->GetCoverPositionAgainstTarget(OwnPosition(), point) : nullptr;
    if (!c) return;
    EnterCover(c);
  }
  temporaryCoverAction.Start();
}

// Same steps as the version for a point, for when only the direction of the fire is known and no
// target has been spotted.
void AiActorController::TakeTemporaryCoverAgainstDirection(const Vector3& direction) {
  if (TooFarFromLeader(*this)) return;
  if (!cover || !cover->CoversDirection(direction)) {
    const CoverManager* m = CoverManager::instance.get();
    CoverPoint* c = m ? m->GetCoverPositionAgainstDirection(OwnPosition(), direction) : nullptr;
    if (!c) return;
    EnterCover(c);
  }
  temporaryCoverAction.Start();
}

void AiActorController::Dodge() {
  if (!HasTarget()) return;
  // 1.
  const Vector3 s = Extensions::ToGround(target->Position() - OwnPosition()).normalized();
  // A quarter turn of s in the ground plane: a target straight ahead at (0, 0, 1) gives (-1, 0,
  // 0), a step to the left.
  Vector3 side(-s.z, 0.0f, s.x);
  // 2.
  const bool midPath = hasPath && waypointIndex + 1 < static_cast<int>(waypoints.size());
  // Midway along a path, half of the dodges are forced to the side away from the current waypoint.
  // The other half, and all dodges without such a path, pick a side by an even draw.
  if (midPath && random.value() < 0.5f) {
    if (Vector3::Dot(side, currentWaypoint - OwnPosition()) > 0.0f) side = -side;
  } else if (random.value() < 0.5f) {
    side = -side;
  }
  // 3.
  dodgeAction.StartLifetime(random.Range(1.4f, 3.0f));
  // 4.
  const Vector3 to = OwnPosition() + side * 2.0f + (targetDistance >= 10.0f ? s : -s);
  // The step goes two units sideways and one along the line to the target: closer if it is 10 or
  // more away, back if it is nearer. At a distance of 6 the bot therefore also gives ground.
  Goto(to);
  if (isSquadLeader) leaderDodged = true;
}

// ---- damage and blasts

void AiActorController::ReceivedDamage(bool friendlyFire, float healthDamage, float balanceDamage, const Vector3& point,
                                       const Vector3& direction, const Vector3&) {
  if (!HasSpottedTarget()) {
    // With no spotted target the bot looks back along the hit, at a spot 10 units before the point
    // of impact. The automatic look-around is held off for a second so that it does not turn the
    // head away again.
    LookAt(point - direction * 10.0f);
    DisableAutoLookAround(1.0f);
  } else if (healthDamage > DAMAGE_THROWS_AIM || balanceDamage > DAMAGE_THROWS_AIM) {
    StartAcquireTarget(DAMAGED_ACQUIRE_SCALE);
  }
  if (!friendlyFire) SetAlert();
}

void AiActorController::OnVehicleWasDamaged(Actor* source, float damage) {
  const Actor* a = actor.get();
  if (!source || !a || damage <= VEHICLE_DAMAGE_FACE_SOURCE_THRESHOLD || source->team == a->team) return;
  // A target that the current weapon suits best, or one of high priority, is not given up for
  // whoever hit the vehicle.
  if (HasTarget() && (targetEffectiveness == EvaluatedWeaponEffectiveness::Preferred || target->IsHighPriorityTarget()))
    return;
  if (!HasEffectiveWeaponAgainst(source)) return;
  StartRoutine(VehicleDamageReaction(Ref<Actor>(source)));
}

// The source is held as a Ref because the routine sleeps for the reaction time and the actor may
// be gone when it wakes; then only the turn of the head is left out.
Routine AiActorController::VehicleDamageReaction(Ref<Actor> source) {
  co_await Wait::Seconds(PARAMETERS.REACTION_TIME);
  // Tested after the wait, since the bot may have picked a target meanwhile. That one is kept
  // until its keep time has run out.
  if (HasTarget() && !keepTargetAction.TrueDone()) co_return;
  DropTarget();
  if (const Actor* s = source.get()) LookAt(s->CenterPosition() + random.insideUnitSphere() * 5.0f);
  DisableAutoLookAround(2.0f);
  onlyPreferredTargetsAction.Start();
}

void AiActorController::FleeAndDiveFrom(const Vector3& point, float time, float radius) {
  if (seated) return;
  diving = true;
  LeaveCover();
  FaceAlong(Extensions::ToGround(OwnPosition() - point));
  CancelPath(false);
  FleeFrom(point);
  // The dive time varies by up to 0.3 seconds either way, so a time of 2 gives 1.7 to 2.3.
  diveAction.StartLifetime(time + random.Range(-0.3f, 0.3f));
  diveRange = radius;
  diveSource = point;
}

// ---- alert

void AiActorController::SetAlert() {
  alert = true;
  stayCalm = false;
  slowTargetDetection = false;
  // The handle marks a pending squad alert, so repeated hits start only one routine and do not
  // push the alert back.
  if (Squad* s = squad.get(); s && !s->isAlert && !alertSquadRoutine)
    alertSquadRoutine = StartRoutine(AlertSquadAfter(PARAMETERS.ALERT_SQUAD_TIME));
}

Routine AiActorController::AlertSquadAfter(float seconds) {
  co_await Wait::Seconds(seconds);
  // The handle is cleared first so that a later SetAlert can start a new routine. The squad is
  // looked up after the wait, so the alert goes to the squad the bot belongs to by then.
  alertSquadRoutine = RoutineHandle{};
  if (Squad* s = squad.get()) s->SetAlert(true);
}

// Only the bot's own state changes here. A squad alert already under way goes on unless
// CancelAlertSquad stops it.
void AiActorController::SetNotAlert(bool calm) {
  alert = false;
  stayCalm = calm;
}

void AiActorController::CancelAlertSquad() {
  if (alertSquadRoutine) StopRoutine(alertSquadRoutine);
  alertSquadRoutine = RoutineHandle{};
}

}  // namespace fp
