/*
 * Keeps a group of soldiers acting as one unit: who belongs to it and leads it, its order and
 * vehicle, and where each follower should stand. Create sets a squad up in a fixed sequence, and
 * UpdateSquad then refreshes the combat, cover, grouping and distance state that the query methods
 * read. The lists members, aiMembers and plainMemberBodies describe the same soldiers, so
 * AddMember and DropMember change them together. Dissolve ends a squad and sets the disbanded flag
 * that later calls test. Orders, vehicles and clusters keep track of the squad, so it lets go of
 * them before it disappears.
 */
#include "ai/squad.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "ai/order_manager.h"
#include "ai/pathfinding_manager.h"
#include "ai/squad_cluster.h"
#include "core/extensions.h"
#include "engine/math/random.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"
#include "engine/runtime/time.h"
#include "modes/spawn_point.h"
#include "scripting/vornscript_manager.h"
#include "vehicles/arcade_car.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

float GroundDistance(const Vector3& a, const Vector3& b) { return Extensions::ToGround(a - b).magnitude(); }

AiActorController* AsAi(ActorController* c) { return dynamic_cast<AiActorController*>(c); }

bool InTemporaryCover(const AiActorController* ai) { return !ai->temporaryCoverAction.TrueDone(); }

// The car the squad claims when it is exactly an arcade car (a kind derived from it does not count).
const ArcadeCar* ExactArcadeCar(const Vehicle* v) {
  // The null test comes first because typeid on a dereferenced null pointer throws
  // std::bad_typeid. The exact type match is also what makes the static_cast valid.
  return v && typeid(*v) == typeid(ArcadeCar) ? static_cast<const ArcadeCar*>(v) : nullptr;
}

}  // namespace

// ---- creation

Squad* Squad::CreateFromActors(const std::vector<Actor*>& actors, SpawnPoint* spawnPoint, const OrderPtr& order,
                               Vehicle* vehicle, float delay) {
  std::vector<ActorController*> controllers;
  // Actors without a controller are left out, so the squad can end up smaller than the list passed
  // in.
  for (Actor* a : actors)
    if (a && a->controller) controllers.push_back(a->controller.get());
  return Create(controllers, spawnPoint, order, vehicle, delay);
}

Squad* Squad::Create(const std::vector<ActorController*>& controllers, SpawnPoint* spawnPoint, const OrderPtr& order,
                     Vehicle* vehicle, float delay) {
  Squad* s = GameObject::Create("Squad")->AddComponent<Squad>();
  // 1.
  s->number = nextSquadNumber++;
  ActorController* first = nullptr;
  // The first non-null controller becomes the leader. AddMember skips null entries as well, so
  // this same soldier also gets index 0 in the member list.
  for (ActorController* c : controllers)
    if (c) {
      first = c;
      break;
    }
  s->leader = first;
  // The team is copied once from the leader's body; -1 means there was no leader or it had no
  // body.
  s->team = first && first->actor ? first->actor->team : -1;
  s->lastReachedSpawnPoint = spawnPoint;
  // 2.
  if (s->HasPlayerLeader()) {
    s->SetFormationSize(3.0f, 3.0f);
  } else {
    // The side spacing is drawn in a statement of its own because C++ does not fix the order in
    // which arguments are evaluated. Two draws inside one call could swap their values from one
    // compiler to another.
    const float side = Random::Range(3.0f, 5.0f);
    s->SetFormationSize(side, Random::Range(2.0f, 4.0f));
  }
  // 3.
  for (ActorController* c : controllers) s->AddMember(c);
  // 4.
  if (first && first->actor) {
    // The dragged point starts straight behind the leader, so the formation has a heading before
    // anyone has moved: a leader at the origin facing +z has the point on -z, and the heading from
    // it to the leader is +z.
    Transform* t = first->actor->transform();
    s->draggedPosition = first->actor->Position() - t->forward() * DRAGGED_POSITION_DISTANCE;
  }
  // This must be set before the order and the vehicle, because ReceiveSquadVehicle compares it
  // with the current time. With a delay of 0 the squad boards at once, with a longer one the
  // vehicle is only claimed for now.
  s->startTime = Time::time() + delay;
  // 5.
  s->AssignOrder(order);
  if (vehicle) s->ReceiveSquadVehicle(vehicle);
  // 6.
  s->idleTimer.Start();
  s->temporaryCoverBan.Start();
  // Registration and the script event come last, so listeners get a squad that already has its
  // members, order and vehicle.
  ActorManager::RegisterSquad(s);
  VornscriptManager::events().onSquadCreated.Invoke(s);
  return s;
}

void Squad::OnDestroy() {
  // A squad removed with its scene (not dissolved) still lets go of what points at it.
  if (!disbanded) {
    // Set before anything is released, so that AddMember refuses soldiers and Dissolve returns at
    // once if either is called during the teardown.
    disbanded = true;
    ReleaseOrder();
    DestroyHostCluster();
    LeaveParentCluster();
    ActorManager::RemoveSquad(this);
  }
}

// ---- membership

void Squad::AddMember(ActorController* member) {
  if (!member || disbanded) return;
  // A soldier is in one squad at a time: it leaves the old one first.
  if (Squad* old = member->GetSquad(); old && old != this) old->DropMember(member);
  if (std::find(members.begin(), members.end(), Ref<ActorController>(member)) != members.end()) return;
  if (AiActorController* ai = AsAi(member)) {
    ai->isSquadLeader = false;
    // Read before the push, so it equals the soldier's own position in members: the fourth one
    // gets 3. GetFollowerPosition turns this index into a formation slot.
    ai->squadMemberIndex = static_cast<int>(members.size());
    aiMembers.emplace_back(ai);
  }
  members.emplace_back(member);
  const Actor* body = member->actor.get();
  // Only a body whose type is exactly Actor is noted; any other gets an empty reference, which
  // keeps this list parallel to members. MemberPosition may then read the cached position of a
  // plain body directly, while a derived class is asked through its own Position.
  plainMemberBodies.emplace_back(body && typeid(*body) == typeid(Actor) ? member->actor : Ref<Actor>());
  member->OnAssignedToSquad(this);
}

void Squad::DropMember(ActorController* member) {
  auto it = std::find(members.begin(), members.end(), Ref<ActorController>(member));
  if (!member || it == members.end()) return;
  // The entry must go at the same index as the one in members, or the bodies of all later soldiers
  // would be off by one.
  if (const auto index = static_cast<size_t>(it - members.begin()); index < plainMemberBodies.size())
    plainMemberBodies.erase(plainMemberBodies.begin() + static_cast<std::ptrdiff_t>(index));
  members.erase(it);
  if (AiActorController* ai = AsAi(member)) ai->CancelOrder();
  aiMembers.EraseValue(Ref<AiActorController>(AsAi(member)));
  // A disbanded squad only takes the soldier off its lists: no new leader is chosen, nobody is
  // renumbered and Dissolve is not entered again.
  if (disbanded) return;
  const bool wasLeader = leader.get() == member;
  // The leaving soldier no longer answers to this squad, also when it was the last one.
  if (member->GetSquad() == this) member->OnDroppedFromSquad();
  if (AiActorController* ai = AsAi(member)) ai->isSquadLeader = false;
  if (members.empty()) {
    Dissolve();
    return;
  }
  // Renumbering closes the gap and so moves the followers to new formation slots: when index 1 of
  // four soldiers leaves, the former 2 and 3 become 1 and 2.
  for (size_t i = 0; i < members.size(); ++i)
    if (AiActorController* ai = AsAi(members[i].get())) {
      ai->squadMemberIndex = static_cast<int>(i);
      ai->isSquadLeader = i == 0;
    }
  // AssignOrder lowered the order's priority by one for each member, so a leaver gives one back:
  // -5 for five soldiers becomes -4. When the last one leaves, ReleaseOrder resets the modifier
  // instead.
  if (order) order->ModifyPriority(this, 1);
  if (wasLeader) {
    leader = members.front();
    OnLeaderChanged();
  }
}

void Squad::OnLeaderChanged() {
  ActorController* l = leader.get();
  // The squad's current move belonged to the old leader, so it is issued again for the new one.
  // The driver's seat is only asked for when the new leader is not already driving.
  if (order && hasCurrentMovePathSegment) ReissueLastMoveSegment();
  if (Vehicle* v = squadVehicle.get(); v && l && l->actor && v->Driver() != l->actor.get()) l->FillDriverSeat();
  idleTimer.Start();
}

ActorController* Squad::Leader() const { return leader.get(); }

void Squad::MakeLeader(ActorController* controller) { leader = controller; }

bool Squad::HasPlayerLeader() const {
  // A leader without a body does not count as a player, so such a squad goes through the order
  // steps of a bot squad.
  const ActorController* l = leader.get();
  return l && l->actor && !l->actor->aiControlled;
}

Squad* Squad::SplitSquad(const std::vector<ActorController*>& controllers) {
  // The soldiers leave before the new squad is made. If the list names everyone, the last drop
  // dissolves this squad.
  for (ActorController* c : controllers) DropMember(c);
  return Create(controllers, lastReachedSpawnPoint.get(), nullptr, nullptr, SPLIT_SQUAD_DELAY);
}

Squad* Squad::KickMembersFromSquad(int n) {
  if (n < 1) return nullptr;
  const size_t count = std::min(members.size(), static_cast<size_t>(n));
  std::vector<ActorController*> kicked;
  // The soldiers are taken from the end, so index 0 stays unless all of them go: 2 out of 5 takes
  // indices 3 and 4, and a larger n than there are members takes everyone. The list is a copy
  // because DropMember erases from members.
  for (size_t i = members.size() - count; i < members.size(); ++i) kicked.push_back(members[i].get());
  return SplitSquad(kicked);
}

void Squad::JoinSquad(Squad* other) {
  if (!other || other == this || disbanded) return;
  // Copied before the squad is dissolved, as soldiers changing squads are taken off the live list.
  // Only bots are moved over; a player in the squad is not in this list.
  const std::vector<Ref<AiActorController>> moving = aiMembers;
  Dissolve();
  for (const Ref<AiActorController>& m : moving)
    if (AiActorController* ai = m.get()) ai->ChangeToSquad(other);
}

void Squad::Dissolve() {
  if (disbanded) return;
  // The flag goes up first: the calls below reach into orders, bots and clusters, and any of them
  // coming back here has to find the work already claimed. The later OnDestroy sees it too and
  // skips its own release.
  disbanded = true;
  ReleaseOrder();
  DropSquadVehicleClaim();
  DestroyHostCluster();
  LeaveParentCluster();
  ActorManager::RemoveSquad(this);
  if (gameObject()) Object::Destroy(gameObject());
}

// ---- formation

void Squad::SetRandomFormation() { formation = static_cast<FormationType>(Random::Range(0, 7)); }

void Squad::SetCustomFormation(std::vector<Vector2> slots) {
  customFormation = std::move(slots);
  formation = FormationType::Custom;
}

Vector3 Squad::GetFollowerPosition(const AiActorController* member) const {
  const Vector3 P = LeaderPosition();
  const Vector3 heading = Extensions::ToGround(P - draggedPosition);
  // With the leader standing on the dragged point there is no direction to normalise, so F and R
  // become zero and the formula yields the leader's own position instead of a NaN.
  const Vector3 F = heading.sqrMagnitude() > 1e-10f ? heading.normalized() : Vector3();
  const Vector3 R = Vector3::Cross(Vector3::up(), F);
  const int i = member ? member->squadMemberIndex : 0;
  const float S = formationSpacingSide, D = formationSpacingDepth;
  const bool odd = i % 2 != 0;
  switch (formation) {
    case FormationType::Wedge:
    case FormationType::Vee: {
      // Soldiers pair up by rank: indices 1 and 2 give k = 1, 3 and 4 give k = 2. Odd ones stand
      // on the -R side and even ones on the R side, k depths behind the leader for Wedge and ahead
      // for Vee.
      const float k = static_cast<float>((i + 1) / 2);
      const Vector3 along = formation == FormationType::Wedge ? -F : F;
      return P + along * (k * D) + R * ((odd ? -k : k) * S);
    }
    case FormationType::Line: {
      // Index 1 stands one spacing to the R side, 2 one to the other, 3 two to the R side and so
      // on, all level with the leader.
      const float k = static_cast<float>((i - 1) / 2 + 1);
      return P + R * ((odd ? k : -k) * S);
    }
    case FormationType::File: return P - F * (static_cast<float>(i) * S);
    case FormationType::EchelonRight:
    case FormationType::EchelonLeft: {
      // The sign of n picks the end of the diagonal. Indices 1, 2, 3, 4 give 1, -1, 2, -2:
      // positive values stand behind the leader and to the chosen side, negative ones ahead and to
      // the opposite side.
      const float n = static_cast<float>(odd ? (i - 1) / 2 + 1 : -(i - 1) / 2 - 1);
      const Vector3 side = formation == FormationType::EchelonRight ? R : -R;
      return P + (-F * D + side * (0.5f * S)) * n;
    }
    case FormationType::Diamond: {
      int r = 0;
      for (int k = 0; k < static_cast<int>(diamondRingStarts.size()); ++k)
        if (diamondRingStarts[static_cast<size_t>(k)] <= i) r = k;
      // p is the place within ring r and h its row. In ring 1, index 1 has p = 0 and stands one
      // depth back on the -R side, index 2 mirrors it on the R side, and index 3 has h = 1, so it
      // stands two depths back in the middle.
      const int p = i - r * r;
      const int h = p / 2;
      const float sideSign = p % 2 == 0 ? -1.0f : 1.0f;
      return P - F * (static_cast<float>(r + h) * D) + R * (sideSign * static_cast<float>(r - h) * S);
    }
    case FormationType::Custom: {
      if (customFormation.empty()) return P;
      // The leader's index 0 wraps to the last slot instead of reading before the list.
      const int n = static_cast<int>(customFormation.size());
      // Follower 1 takes slot 0, and the slots repeat when there are more followers than slots:
      // with n = 3, follower 4 gets slot 0 again. Adding n before the second modulo keeps the
      // index from going negative for i = 0.
      const Vector2 slot = customFormation[static_cast<size_t>(((i - 1) % n + n) % n)];
      return P + R * (slot.x * S) + F * (slot.y * D);
    }
  }
  return P;
}

// ---- update

void Squad::UpdateSquad() {
  if (disbanded) return;
  // The step reads every member's controller timers and body position, each at the end of a
  // chain of loads (reference slot, object) that with hundreds of squads come from far caches:
  // the chains are all started here, side by side, instead of one after another as the step gets
  // to them. Hints only: nothing changes.
  for (const Ref<AiActorController>& m : aiMembers)
    if (const AiActorController* ai = m.get()) __builtin_prefetch(&ai->temporaryCoverAction);
  for (const Ref<Actor>& body : plainMemberBodies)
    if (const Actor* a = body.get()) __builtin_prefetch(&a->cachedPosition);
  // A riding squad's order progress next matches every member's seat against the vehicle's
  // seat list, a heap block of its own: it is asked for with the rest.
  if (const Vehicle* v = squadVehicle.get()) __builtin_prefetch(v->seats.data());
  // 1.
  if (const Actor* t = attackTarget.get(); t && t->dead) attackTarget.reset();
  // 2.
  bool inCombat = false;
  anyMemberInTemporaryCover = false;
  for (const Ref<AiActorController>& m : aiMembers) {
    AiActorController* ai = m.get();
    if (!ai) continue;
    if (ai->IsTakingFire() || ai->JustFired()) inCombat = true;
    if (InTemporaryCover(ai)) {
      // One soldier in cover settles the question for the whole squad, so the walk ends here.
      anyMemberInTemporaryCover = true;
      break;
    }
  }
  if (inCombat) combatTimer.Start();
  // 3.
  if (!anyMemberInTemporaryCover) {
    bool nearAttackTarget = false;
    if (order && order->type == Order::OrderType::Attack)
      if (const SpawnPoint* t = order->target.get())
        nearAttackTarget = Vector3::Distance(LeaderPosition(), t->transform()->position()) <
                           t->GetCaptureRange() + TEMPORARY_COVER_NEAR_ATTACK_TARGET_RANGE;
    // Restarted in each step in which nobody is in cover, so the timer measures how long the squad
    // has had someone in cover without a break. The shorter or longer lifetime depends on how
    // close the leader is to the point under attack.
    temporaryCoverTimer.StartLifetime(nearAttackTarget ? TEMPORARY_COVER_TIME_NEAR_ATTACK_TARGET : TEMPORARY_COVER_TIME);
  }
  // Once that time is used up the ban starts, and AllowTakeTemporaryCover answers false until it
  // ends. The second test keeps a running ban from being restarted in each step.
  if (temporaryCoverTimer.TrueDone() && temporaryCoverBan.TrueDone()) temporaryCoverBan.Start();
  // 4.
  if (!HasPlayerLeader()) {
    if (!order && allowRequestNewOrders) {
      // The step ends after the request; progress on the new order begins with the next step.
      RequestNewOrder();
      return;
    }
    if (Time::time() >= startTime) UpdateOrderProgress();
    // Working on an order or a vehicle can dissolve the squad, so the flag is tested again after
    // each before more state is touched.
    if (disbanded) return;
    if (squadVehicle) UpdateVehicle();
    if (disbanded) return;
  }
  // The leader does not move during the rest of the step: its position is read once.
  const Vector3 at = LeaderPosition();
  // 5.
  UpdateClosestEnemySpawnPointDistance(at);
  // 6.
  UpdateGrouping(at);
  // 7.
  UpdateDraggedPosition(at);
}

void Squad::UpdateClosestEnemySpawnPointDistance(const Vector3& at) {
  closestEnemySpawnPointDistance = NO_ENEMY_SPAWN_POINT_DISTANCE;
  ActorManager* m = ActorManager::instance.get();
  if (!m) return;
  // The nearest by squared distance, with one square root at the end: the root keeps the order of
  // its arguments, so the result is the smallest distance exactly. A local keeps the running
  // minimum out of memory.
  float nearestSquared = std::numeric_limits<float>::infinity();
  const int enemy = 1 - team;
  // Only points owned by the opposing team count, 1 for team 0 and 0 for team 1; a point with
  // another owner is passed over.
  for (const Ref<SpawnPoint>& sp : m->spawnPoints)
    if (const SpawnPoint* p = sp.get(); p && p->owner == enemy)
      nearestSquared = std::min(nearestSquared, Extensions::ToGround(at - p->transform()->position()).sqrMagnitude());
  // Without an enemy point the minimum is still infinity, its root is infinity as well, and min
  // brings it down to the constant that means none.
  closestEnemySpawnPointDistance = std::min(NO_ENEMY_SPAWN_POINT_DISTANCE, std::sqrt(nearestSquared));
}

void Squad::UpdateGrouping(const Vector3& l) {
  // Each member's position is read once (a walk through its controller and actor) into a buffer
  // reused from step to step. The followers' distances to the leader are summed as they are read,
  // in member order; the count of those near the centre needs the centre, so it runs over the
  // buffer after.
  static thread_local std::vector<Vector3> at;
  at.clear();
  const ActorController* leading = leader.get();
  Vector3 centre;
  float followerDistance = 0.0f;
  int followers = 0;
  for (size_t i = 0; i < members.size(); ++i)
    if (const ActorController* c = members[i].get(); c && c->actor) {
      const Vector3 p = MemberPosition(i, c->actor);
      at.push_back(p);
      centre += p;
      // The leader counts towards the centre but not towards the mean follower distance, where its
      // own distance of 0 would pull the mean down.
      if (c == leading) continue;
      followerDistance += Vector3::Distance(p, l);
      ++followers;
    }
  // One soldier alone cannot be grouped up, and leaving here also keeps the division below from
  // running with a count of 0.
  if (at.size() < 2) {
    isGroupedUp = false;
    return;
  }
  centre = centre / static_cast<float>(at.size());
  int near = 0;
  for (const Vector3& p : at) near += IsWithinGroupedUpRange(Vector3::SqrDistance(p, centre));
  meanFollowerDistance = followers > 0 ? followerDistance / static_cast<float>(followers) : 0.0f;
  // Two soldiers near the centre are enough, however large the squad is.
  isGroupedUp = near > 1;
}

void Squad::UpdateDraggedPosition(const Vector3& l) {
  const Vector3 offset = Extensions::ToGround(draggedPosition - l);
  // The point behaves like something towed on a rope: it stays put while the leader is within
  // reach and is pulled along once the distance exceeds the limit. The line from it to the leader
  // gives the formation a smooth heading that ignores the leader turning on the spot.
  draggedPosition = l + Vector3::ClampMagnitude(offset, DRAGGED_POSITION_DISTANCE);
}

// ---- speeds

float Squad::GetMaxTopSpeed() const {
  // The first matching case wins: a car comes before the cover and fire limits. With everyone
  // seated a top speed of 20 gives 16; until then the squad moves at 3.2 so that the rest can
  // catch up. Vehicles of any other kind fall through to the values below.
  if (const ArcadeCar* car = ExactArcadeCar(squadVehicle.get())) return AllSeated() ? 0.8f * car->topSpeed : 3.2f;
  if (anyMemberInTemporaryCover) return 2.0f;
  if (IsTakingFire()) return 3.2f;
  return 5.5f;
}

float Squad::GetSpeedRestriction() const {
  // A squad that hosts a cluster goes by its own cluster's limit; one that follows gets the
  // parent's limit plus its bonus, which lets it close a gap. Without a cluster the largest float
  // stands for no limit.
  if (hostCluster) return hostCluster->GetMaxAllowedSpeed();
  if (parentCluster) {
    const float allowed = parentCluster->GetMaxAllowedSpeed();
    // An unrestricted parent stays unrestricted.
    if (allowed >= std::numeric_limits<float>::max()) return allowed;
    return allowed + static_cast<float>(bonusSpeedInParentCluster);
  }
  return std::numeric_limits<float>::max();
}

bool Squad::AreFollowersLaggingBehind() const {
  return order && order->type == Order::OrderType::Attack && !ShouldWaitForPassengers(squadVehicle.get()) &&
         members.size() >= 2 &&
         meanFollowerDistance > LAGGING_BEHIND_DISTANCE;
}

// ---- alert, engagement, member tests

void Squad::SetAlert(bool alertMembers) {
  isAlert = true;
  if (!alertMembers) return;
  // A copy: a bot's reaction to the alert must not disturb the walk.
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current)
    if (m) m->SetAlert();
}

void Squad::SetNotAlert(bool apply, bool stayCalm) {
  isAlert = false;
  // Unlike SetAlert this walks the live list, as the loop only writes two fields and calls nothing
  // that could change the membership.
  if (apply)
    for (const Ref<AiActorController>& m : aiMembers)
      if (AiActorController* ai = m.get()) {
        ai->alert = false;
        ai->stayCalm = stayCalm;
      }
}

bool Squad::MayEngageTarget(const Actor* target) const {
  // The assigned attack target may be engaged under any rule, even None. The null test is needed
  // because two null pointers would otherwise match when no target is assigned.
  if (target && target == attackTarget.get()) return true;
  switch (engagement) {
    case EngagementType::None: return false;
    case EngagementType::OnlyAlerted: {
      // The alert test applies to bots only: a null target, a player and a bot without an AI
      // controller all pass. A bot that is not yet alert, or is still slow to detect, is left
      // alone.
      if (!target || !target->aiControlled) return true;
      const auto* ai = dynamic_cast<const AiActorController*>(target->controller.get());
      return !ai || (ai->alert && !ai->slowTargetDetection);
    }
    case EngagementType::FireAtWill: return true;
  }
  return true;
}

Actor* Squad::GetTarget() const {
  for (const Ref<ActorController>& m : members) {
    ActorController* c = m.get();
    if (!c || !c->HasSpottedTarget()) continue;
    Actor* t = c->GetTarget();
    // A spotted target of the squad's own team is skipped and the search goes on, so the result is
    // the first hostile target in member order, not the nearest.
    if (t && t->team != team) return t;
  }
  return nullptr;
}

bool Squad::IsTakingFire() const {
  return std::any_of(members.begin(), members.end(), [](const Ref<ActorController>& m) { return m && m->IsTakingFire(); });
}

bool Squad::AnyMemberHasSpottedTarget() const {
  return std::any_of(members.begin(), members.end(),
                     [](const Ref<ActorController>& m) { return m && m->HasSpottedTarget(); });
}

bool Squad::AllSeated() const {
  // Any seat in any vehicle will do here; AllSeatedIn ties it to one vehicle. An empty squad gives
  // true, which is why CanLeadCluster tests for members separately.
  return std::all_of(members.begin(), members.end(),
                     [](const Ref<ActorController>& m) { return m && m->actor && m->actor->IsSeated(); });
}

bool Squad::AllSeatedIn(const Vehicle* vehicle) const {
  return vehicle && std::all_of(members.begin(), members.end(),
                                [vehicle](const Ref<ActorController>& m) { return m && SeatsBody(vehicle, m->actor); });
}

bool Squad::NoAiMemberHasPath() const {
  return std::none_of(aiMembers.begin(), aiMembers.end(), [](const Ref<AiActorController>& m) { return m && m->hasPath; });
}

bool Squad::HasRepairTool() const {
  return std::any_of(members.begin(), members.end(),
                     [](const Ref<ActorController>& m) { return m && m->actor && m->actor->hasRepairTool; });
}

bool Squad::MemberNeedsResupply() const {
  return std::any_of(members.begin(), members.end(),
                     [](const Ref<ActorController>& m) { return m && m->actor && m->actor->needsResupply; });
}

bool Squad::MemberNeedsHealth() const {
  return std::any_of(members.begin(), members.end(), [](const Ref<ActorController>& m) {
    return m && m->actor && m->actor->health < NEEDS_HEALTH_BELOW;
  });
}

bool Squad::AllowTakeTemporaryCover() const {
  if (const ActorController* l = leader.get(); l && l->actor && l->actor->parachuteDeployed) return false;
  return temporaryCoverBan.TrueDone();
}

std::string Squad::CurrentOrderString() const {
  if (!order) return "No order";
  return order->ToString() + (OrderIsDone() ? " DONE" : "");
}

// ---- orders

void Squad::ReleaseOrder() {
  if (!order) return;
  // The bots stop acting on the order before the squad lets go of it, and the priority modifier is
  // taken back while the order is still at hand; otherwise the order would stay marked as if this
  // squad were still on it.
  for (const Ref<AiActorController>& m : aiMembers)
    if (AiActorController* ai = m.get()) ai->CancelOrder();
  order->ResetPriorityModifier(this);
  order.reset();
}

void Squad::AssignOrder(const OrderPtr& newOrder) {
  ReleaseOrder();
  order = newOrder;
  // A squad without an order counts as having carried it out.
  orderCarriedOut = !order;
  VornscriptManager::events().onSquadAssignedNewOrder.Invoke(this, order.get());
  if (order) {
    if (SpawnPoint* source = order->source.get()) lastReachedSpawnPoint = source;
    orderRetriesLeft = ORDER_RETRIES;
    droppedOffPassengers = false;
    if (order->type == Order::OrderType::Defend) defendHoldTimer.StartLifetime(Random::Range(10.0f, 25.0f));
    if (order->type == Order::OrderType::Roam && !squadVehicle)
      if (SpawnPoint* source = order->source.get())
        if (Vehicle* v = source->GetAvailableRoamingVehicle()) ReceiveSquadVehicle(v);
    // Each soldier on an order makes it one step less urgent for the next squad: five members
    // lower it by 5. DropMember and ReleaseOrder undo this.
    order->ModifyPriority(this, -MemberCount());
  }
  idleTimer.Start();
}

void Squad::RequestNewOrder() {
  // A script that handles the request ends it here, and the order the squad has at that moment is
  // left untouched.
  if (VornscriptManager::events().onSquadRequestNewOrder.Invoke(this)) return;
  ReleaseOrder();
  if (!autoAssignNewOrders) return;
  AssignOrder(OrderManager::GetHighestPriorityOrderForExistingSquad(this));
  // An attack set out from a point of the own team may take a vehicle of that point along.
  if (squadVehicle || !order || order->type != Order::OrderType::Attack) return;
  SpawnPoint* source = order->source.get();
  // The vehicle is only taken while the point is still owned by the team and the leader stands
  // within its protected range, so a squad far away does not claim something it would first have
  // to walk back to.
  if (!source || source->owner != team || !source->IsInsideProtectRange(LeaderPosition())) return;
  if (Vehicle* v = source->GetAvailableVehicle(order->requiredVehicleFilter, MemberCount())) ReceiveSquadVehicle(v);
}

bool Squad::OrderIsDone() const {
  if (!order) return true;
  // A transport run overrides the kind of order: while passengers are being picked up, or are
  // aboard and not yet dropped off, the order is not done even if its goal is met.
  if (pickingUpPassengers || (outsideTransportVehicle && !droppedOffPassengers)) return false;
  const SpawnPoint* target = order->target.get();
  const ActorController* l = leader.get();
  switch (order->type) {
    case Order::OrderType::Attack:
      // The flag is asked instead of the reference, because a destroyed target squad leaves the
      // reference empty. That means the attack is over, not that it was aimed at a spawn point.
      if (order->hasTargetSquad) return !order->targetSquad || order->targetSquad.get()->disbanded;
      return target && target->owner == team;
    case Order::OrderType::Defend: return defendHoldTimer.TrueDone();
    case Order::OrderType::Roam: return !squadVehicle || squadVehicle->dead;
    case Order::OrderType::Repair: {
      const AiActorController* first = FirstAiMember();
      const Vehicle* r = first ? first->repairVehicle.get() : nullptr;
      // A repair counts as done when there is nothing left to repair as well as when the vehicle
      // is healthy enough. The first bot of the squad speaks for all of them.
      return !r || r->GetHealthRatio() >= REPAIR_DONE_HEALTH_RATIO;
    }
    case Order::OrderType::Move: {
      // The leader must have finished its path first, so merely passing close to the goal does not
      // end the order. A position set on the order takes precedence over the target point, with a
      // radius of 10.
      if (!l || LeaderHasPath()) return false;
      if (order->hasOverrideTargetPosition)
        return GroundDistance(LeaderPosition(), order->overrideTargetPosition) < 10.0f;
      return target && target->IsInsideCaptureRange(LeaderPosition());
    }
    case Order::OrderType::PatrolBase:
    case Order::OrderType::PatrolWaypoints: return AnyMemberHasSpottedTarget();
  }
  return false;
}

// ---- vehicles

void Squad::ReceiveSquadVehicle(Vehicle* vehicle) {
  if (!vehicle) return;
  vehicle->SquadClaim(this);
  squadVehicle = vehicle;
  leavingBurningVehicle = false;
  droppedOffPassengers = false;
  outsideTransportVehicle = false;
  // Before the start time the vehicle is only claimed, which keeps it from being given away while
  // the squad waits.
  if (Time::time() >= startTime) EnterVehicle(vehicle);
}

bool Squad::HasSquadVehicle() const { return squadVehicle.get() != nullptr; }

void Squad::DropSquadVehicleClaim() {
  // The claim is released only if it is still this squad's own; a vehicle that another squad has
  // claimed in the meantime keeps that claim.
  if (Vehicle* v = squadVehicle.get(); v && v->claimingSquad.get() == this) v->DropSquadClaim();
  squadVehicle.reset();
}

void Squad::ExitVehicle() {
  // Walking a copy keeps the loop valid if leaving the vehicle changes the squad's member list.
  const std::vector<Ref<AiActorController>> current = aiMembers;
  for (const Ref<AiActorController>& m : current)
    if (AiActorController* ai = m.get()) ai->LeaveVehicle();
  DropSquadVehicleClaim();
}

bool Squad::CanReachSpawnPoint(const SpawnPoint* point) const {
  if (!point) return false;
  const Vehicle* v = squadVehicle.get();
  if (v && !point->vehicleFilter.VehiclePassesFilter(v)) return false;
  // The order of the tests matters: the point's vehicle filter can refuse any vehicle, aircraft
  // included. After that aircraft need no ground route, and a player at the wheel is not bound to
  // the navigation mesh.
  if (v && v->IsAircraft()) return true;
  if (v) {
    const Actor* driver = v->Driver();
    if (driver && !driver->aiControlled) return true;
  }
  const PathfindingBox::Type type =
      !v ? PathfindingBox::Type::Infantry : v->IsWatercraft() ? PathfindingBox::Type::Boat : PathfindingBox::Type::Car;
  const NavNearest nearest = PathfindingManager::FindClosestNode(LeaderPosition(), type);
  if (!nearest || !Pathfinder::active()) return false;
  const NavNode* node = Pathfinder::active()->world().Node(nearest.node);
  // Two places count as connected when their nodes have the same mesh area, so no path is
  // searched. The cast requires SpawnPoint::MoveType and PathfindingBox::Type to keep matching
  // values for each movement type.
  return node && node->area() == point->GetClosestNavmeshArea(static_cast<SpawnPoint::MoveType>(type));
}

// ---- clusters

bool Squad::CanLeadCluster() const {
  const Vehicle* v = squadVehicle.get();
  // The check for members is needed because AllSeated is true for an empty squad. A squad that
  // already follows a cluster cannot lead one.
  return !parentCluster && ExactArcadeCar(v) && !v->IsInWater() && AllSeated() && !members.empty();
}

SquadCluster* Squad::CreateHostCluster() {
  if (!hostCluster) hostCluster = new SquadCluster(this);
  return hostCluster;
}

void Squad::DestroyHostCluster() {
  if (!hostCluster) return;
  SquadCluster* c = hostCluster;
  c->Destroy();
  delete c;
}

void Squad::JoinParentCluster(SquadCluster* cluster) {
  if (!cluster || cluster == hostCluster) return;
  // The old parent is left before the new one is entered, so the squad is a child of one cluster
  // at most. Its own host cluster is taken down last, since a following squad does not host.
  LeaveParentCluster();
  parentCluster = cluster;
  cluster->AddChild(this);
  DestroyHostCluster();
}

void Squad::LeaveParentCluster() {
  if (!parentCluster) return;
  SquadCluster* c = parentCluster;
  // The pointer is cleared before RemoveChild, so if the cluster calls back into this method it
  // returns at the first line.
  parentCluster = nullptr;
  bonusSpeedInParentCluster = 0;
  c->RemoveChild(this);
}

// ---- positions

size_t Squad::LeaderIndex() const {
  // Compares reference slots without following them to the controllers. A leader who is not in the
  // list yields members.size(), which PlainBody rejects by its range test, so MemberPosition falls
  // back to the body's own Position.
  size_t i = 0;
  while (i < members.size() && members[i].rawSlot() != leader.rawSlot()) ++i;
  return i;
}

Vector3 Squad::LeaderPosition() const {
  if (const ActorController* l = leader.get(); l && l->actor) return MemberPosition(LeaderIndex(), l->actor);
  return gameObject() ? transform()->position() : Vector3();
}

bool Squad::SeatsBody(const Vehicle* vehicle, const Ref<Actor>& body) {
  // A body and its seat name each other: taking a seat sets both the seat's occupant and the
  // body's seat, and leaving it (also when thrown out of a dying vehicle, or when displaced by a
  // swap) clears both. So the body sits in the vehicle exactly when its own seat, still there, is
  // one of the vehicle's seats, found by reference slot: the seats themselves are not read.
  const Actor* a = body.get();
  const Ref<Seat>* own = a ? &a->seat : nullptr;
  // The second test covers a seat that has been destroyed. The vehicle is not tested for null
  // here; AllSeatedIn does that before calling.
  if (!own || !*own) return false;
  for (const Ref<Seat>& s : vehicle->seats)
    if (s.rawSlot() == own->rawSlot()) return true;
  return false;
}

const Actor* Squad::PlainBody(size_t index, const Ref<Actor>& body) const {
  // The same reference slot is the same body, known to be a plain Actor.
  return index < plainMemberBodies.size() && plainMemberBodies[index].rawSlot() == body.rawSlot() ? body.get() : nullptr;
}

Vector3 Squad::MemberPosition(size_t index, const Ref<Actor>& body) const {
  // The shortcut holds only while the noted body is still the one passed in. If the controller has
  // been given another body since AddMember, the slots differ and the virtual call is used.
  if (const Actor* plain = PlainBody(index, body)) return plain->cachedPosition;
  return body->Position();
}

Vector3 Squad::MemberVelocity(size_t index, const Ref<Actor>& body) const {
  if (const Actor* plain = PlainBody(index, body)) return plain->cachedVelocity;
  return body->Velocity();
}

AiActorController* Squad::AiLeader() const {
  // A slot of 0 means no leader was set; without this test it would match the first empty entry in
  // aiMembers. Comparing slots also spares a dynamic_cast on the leader.
  if (!leader.rawSlot()) return nullptr;
  for (const Ref<AiActorController>& m : aiMembers)
    if (m.rawSlot() == leader.rawSlot()) return m.get();
  return nullptr;
}

bool Squad::LeaderHasPath() const {
  // A bot leader is found with its concrete type and asked directly; a player leader is not in
  // aiMembers and is asked through the base class.
  if (AiActorController* ai = AiLeader()) return ai->HasPath();
  ActorController* l = leader.get();
  return l && l->HasPath();
}

Vector3 Squad::LeaderVelocity() const {
  if (const ActorController* l = leader.get(); l && l->actor) return MemberVelocity(LeaderIndex(), l->actor);
  return Vector3();
}

// ---- vehicle travel

namespace {
// The run's reset numbers squads from 1 again.
const bool kSquadReset = RunReset::Add("Squad", [] {
  // Create hands out the current number and then counts up, so the first squad after a reset is 1
  // and the second is 2.
  Squad::nextSquadNumber = 1;
});
}  // namespace

}  // namespace fp
