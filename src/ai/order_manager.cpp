/*
 * Keeps the orders of the spawn points and picks the best one for a team, a point or an existing
 * squad. Orders are stored per source point; the team lists are copies of those pointers, grouped
 * by the point's current owner, and must be rebuilt when owners change or orders are added. Update
 * refreshes the priorities of one point at a time, while an owner change switches the affected
 * attacks at once. Choices for the player's team look at the player's orders first and fall back
 * to the ordinary ones.
 */
#include "ai/order_manager.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/imgui/debug_gui.h"
#include "engine/input/input.h"
#include "engine/object/transform.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/find_objects.h"
#include "engine/runtime/log.h"
#include "mods/mod_manager.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "vehicles/vehicle.h"

namespace fp {

namespace {

// Without a registry this yields an empty list, so callers can loop over the result without a
// check.
const std::vector<Ref<SpawnPoint>>& RegistryPoints() {
  static const std::vector<Ref<SpawnPoint>> none;
  ActorManager* m = ActorManager::instance.get();
  return m ? m->spawnPoints : none;
}

bool Allowed(const Order::TypeFilter* filter, Order::OrderType type) {
  return (filter ? *filter : OrderManager::allOrderTypes)[static_cast<size_t>(type)];
}

// The owner serves as an index into the two team lists, so other values must be filtered out
// first.
bool HasTwoTeamOwner(const SpawnPoint* p) { return p && (p->owner == 0 || p->owner == 1); }

// Attack orders at `point` whose target is `target` (any target when none) are switched on
// exactly when the target's owner differs from `owner`.
void EnableAttacksAgainstOtherOwner(const std::vector<OrderPtr>& orders, const SpawnPoint* target, int owner) {
  for (const OrderPtr& o : orders) {
    if (!o || o->type != Order::OrderType::Attack) continue;
    const SpawnPoint* t = o->target.get();
    if (target && t != target) continue;
    // An attack order that has no target is switched off here.
    o->SetEnabled(t && t->owner != owner);
  }
}

}  // namespace

void OrderManager::Awake() {
  SingletonComponent::Awake();
  existingSquadFilter = allOrderTypes;
}

// ---- set-up

void OrderManager::StartGame() {
  // This empties the tables only; a squad that still holds an order keeps it alive through its
  // shared pointer.
  playerOrders.clear();
  spawnPointOrders.clear();
  defenseOrders.clear();
  repairOrders.clear();
  roamOrders.clear();
  forcePlayerOrders = false;
  teamOrders = {};
  for (const Ref<SpawnPoint>& sp : RegistryPoints())
    if (sp) spawnPointOrders[sp.get()] = {};
  reevaluateIndex = 0;
  reevaluateTimer.Start();
}

// Finds the points in the scene, not in the registry, and adds the chosen orders to each. One
// attack order is made for each outgoing neighbour, so a link that runs both ways gets one from
// either end.
void OrderManager::SetupDefaultOrders(bool attack, bool defend, bool roam, bool repair) {
  OrderManager* m = instance.get();
  if (!m) return;
  for (SpawnPoint* point : FindObjectsOfType<SpawnPoint>()) {
    if (defend) AddDefenseOrder(point);
    if (repair) AddRepairOrder(point);
    if (roam) AddRoamOrder(point);
    if (attack)
      for (const Ref<SpawnPoint>& n : point->outgoingNeighbors)
        if (n) AddAttackOrder(point, n.get());
  }
  // The Add functions fill only the per-point tables, so the team lists are rebuilt once at the
  // end.
  m->RebuildTeamOrders();
}

OrderPtr OrderManager::AddDefenseOrder(SpawnPoint* point) {
  OrderManager* m = instance.get();
  if (!m || !point) return nullptr;
  auto o = std::make_shared<Order>(OrderType::Defend, point, point, true);
  m->OrdersAt(point).push_back(o);
  // This table holds one order per point, the one whose base priority ReevaluateSpawnPoint
  // rewrites.
  m->defenseOrders[point] = o;
  return o;
}

OrderPtr OrderManager::AddRepairOrder(SpawnPoint* point) {
  OrderManager* m = instance.get();
  if (!m || !point) return nullptr;
  // A repair order starts disabled and is switched on when ReevaluateSpawnPoint finds a dead
  // turret that can be repaired.
  auto o = std::make_shared<Order>(OrderType::Repair, point, point, false);
  o->basePriority = REPAIR_BASE_PRIORITY;
  // Each squad's change to this order is scaled by the multiplier, so it weighs differently from
  // the same change on other orders.
  o->modifierMultiplier = REPAIR_MODIFIER_MULTIPLIER;
  m->OrdersAt(point).push_back(o);
  m->repairOrders[point] = o;
  return o;
}

OrderPtr OrderManager::AddRoamOrder(SpawnPoint* point) {
  OrderManager* m = instance.get();
  if (!m || !point) return nullptr;
  // The false flag does not hold a roam order back, since Order::IsEnabled looks for an available
  // vehicle instead.
  auto o = std::make_shared<Order>(OrderType::Roam, point, point, false);
  m->OrdersAt(point).push_back(o);
  m->roamOrders[point] = o;
  return o;
}

OrderPtr OrderManager::AddAttackOrder(SpawnPoint* source, SpawnPoint* target) {
  OrderManager* m = instance.get();
  if (!m || !source) return nullptr;
  // Attacks start switched off until RefreshOrders or OnNewOwnerOfSpawn compares the owners.
  auto o = std::make_shared<Order>(OrderType::Attack, source, target, false);
  // The link can only narrow what the constructor worked out: a missing land connection rules out
  // both walking and land vehicles, a missing water connection rules out boats.
  if (const auto* link = SpawnPointNeighborManager::GetNeighborInfo(source, target)) {
    if (!link->landConnection) o->requiredVehicleFilter.landcraft = o->canWalk = false;
    if (!link->waterConnection) o->requiredVehicleFilter.watercraft = false;
  }
  m->OrdersAt(source).push_back(o);
  return o;
}

OrderPtr OrderManager::AddMoveOrder(SpawnPoint* source, SpawnPoint* target) {
  OrderManager* m = instance.get();
  if (!m || !source) return nullptr;
  auto o = std::make_shared<Order>(OrderType::Move, source, target, true);
  m->OrdersAt(source).push_back(o);
  return o;
}

void OrderManager::RegisterOrder(const OrderPtr& order) {
  try {
    // The throw is caught just below, so a bad order is reported to the mod manager and the caller
    // sees no exception.
    if (!order || !order->source) throw std::invalid_argument("Order does not have a valid source value");
    if (OrderManager* m = instance.get()) m->OrdersAt(order->source.get()).push_back(order);
  } catch (const std::exception& e) {
    ModManager::HandleModException(e);
  }
}

const std::vector<OrderPtr>& OrderManager::GetOrdersOfSpawnPoint(const SpawnPoint* point) {
  static const std::vector<OrderPtr> none;
  OrderManager* m = instance.get();
  if (!m) return none;
  // Looking up with find leaves the table unchanged when the point is unknown.
  auto it = m->spawnPointOrders.find(point);
  return it == m->spawnPointOrders.end() ? none : it->second;
}

void OrderManager::AddPlayerOrder(const OrderPtr& order) {
  OrderManager* m = instance.get();
  if (!m || !order) return;
  if (order->type == OrderType::Attack) {
    const SpawnPoint* t = order->target.get();
    // This only ever switches an attack on; an order against a point the player's team already
    // owns keeps the flag it came with.
    if (t && t->owner != GameManager::PlayerTeam()) order->SetEnabled(true);
  }
  order->isIssuedByPlayer = true;
  m->playerOrders.push_back(order);
}

void OrderManager::RemovePlayerOrder(const OrderPtr& order) {
  // The order leaves the player's list but keeps its isIssuedByPlayer mark.
  if (OrderManager* m = instance.get()) std::erase(m->playerOrders, order);
}

void OrderManager::SetForcePlayerOrders(bool flag) {
  if (OrderManager* m = instance.get()) m->forcePlayerOrders = flag;
}

// ---- owners and refreshes

void OrderManager::RebuildTeamOrders() {
  // The lists share the order objects, so changed priorities and flags show through without a
  // rebuild. Only a change of owner or a newly added order makes them out of date. Points owned by
  // neither team contribute nothing.
  teamOrders = {};
  for (const Ref<SpawnPoint>& r : RegistryPoints()) {
    const SpawnPoint* sp = r.get();
    if (!HasTwoTeamOwner(sp)) continue;
    const std::vector<OrderPtr>& orders = OrdersAt(sp);
    std::vector<OrderPtr>& list = teamOrders[static_cast<size_t>(sp->owner)];
    list.insert(list.end(), orders.begin(), orders.end());
  }
}

// Brings all points up to date in one pass, where Update spreads the re-evaluation over time. It
// also resets the attack flags, which the periodic pass leaves alone.
void OrderManager::RefreshOrders() {
  for (const Ref<SpawnPoint>& r : RegistryPoints()) {
    SpawnPoint* sp = r.get();
    if (!sp) continue;
    ReevaluateSpawnPoint(sp);
    EnableAttacksAgainstOtherOwner(OrdersAt(sp), nullptr, sp->owner);
  }
  RebuildTeamOrders();
}

// Call this after the point's owner has changed, since it compares the new value. It corrects
// attacks leaving the point, attacks on it from neighbours, and the player's attacks on it. The
// last are judged by the player's team, whoever owns their source. Defence priorities are not
// touched and follow when ReevaluateSpawnPoint next reaches the point.
void OrderManager::OnNewOwnerOfSpawn(SpawnPoint* point) {
  OrderManager* m = this;
  if (!point) return;
  // 1.
  EnableAttacksAgainstOtherOwner(m->OrdersAt(point), nullptr, point->owner);
  // 2. From each neighbour the attack on this point is on when the neighbour's owner differs.
  for (const Ref<SpawnPoint>& n : point->allNeighbors)
    if (const SpawnPoint* neighbour = n.get())
      for (const OrderPtr& o : m->OrdersAt(neighbour))
        if (o && o->type == OrderType::Attack && o->target.get() == point) o->SetEnabled(neighbour->owner != point->owner);
  // 3.
  for (const OrderPtr& o : m->playerOrders)
    if (o && o->type == OrderType::Attack && o->target.get() == point)
      o->SetEnabled(point->owner != GameManager::PlayerTeam());
  // 4.
  m->RebuildTeamOrders();
}

int OrderManager::GetBaseDefensePriority(const SpawnPoint* point, bool hasEnemyNeighbour) {
  if (!point) return DEFENSE_BASE_PRIORITY_NO_ENEMY_NEIGHBOR;
  switch (point->defenseStrategy) {
    case SpawnPoint::DefenseStrategy::NeverAutoDefend: return DEFENSE_BASE_PRIORITY_NEVER_AUTO_DEFEND;
    case SpawnPoint::DefenseStrategy::AlwaysAutoDefend: return DEFENSE_BASE_PRIORITY_ALWAYS_AUTO_DEFEND;
    case SpawnPoint::DefenseStrategy::AlwaysManTurrets:
      // For this strategy a free turret decides, and the enemy neighbour argument is ignored.
      return point->GetAvailableTurret() ? DEFENSE_BASE_PRIORITY_WITH_ENEMY_NEIGHBOR : DEFENSE_BASE_PRIORITY_NO_ENEMY_NEIGHBOR;
    case SpawnPoint::DefenseStrategy::Default:
      return hasEnemyNeighbour ? DEFENSE_BASE_PRIORITY_WITH_ENEMY_NEIGHBOR : DEFENSE_BASE_PRIORITY_NO_ENEMY_NEIGHBOR;
  }
  // Reached only when the strategy holds a value outside the enumeration.
  return DEFENSE_BASE_PRIORITY_NO_ENEMY_NEIGHBOR;
}

// Rewrites base priorities and the repair flag from the present state of the point. Modifiers
// added by squads are kept apart and survive this. A point without an order of some kind skips
// that step.
void OrderManager::ReevaluateSpawnPoint(SpawnPoint* point) {
  if (!point) return;
  // 1.
  bool repairNeeded = false;
  for (const Ref<TurretSpawner>& ts : point->turretSpawners)
    if (ts)
      if (const Vehicle* turret = ts->GetActiveTurret(); turret && turret->dead && turret->canBeRepairedAfterDeath)
        repairNeeded = true;
  // 2.
  int enemyNeighbours = 0;
  // Incoming neighbours are the points that link to this one. Those owned by neither team do not
  // count, but around an unowned point both teams do. The count is capped before it is multiplied,
  // so further enemies add nothing beyond the cap.
  for (const Ref<SpawnPoint>& n : point->incomingNeighbors)
    if (HasTwoTeamOwner(n.get()) && n->owner != point->owner) ++enemyNeighbours;
  // 3.
  if (auto it = defenseOrders.find(point); it != defenseOrders.end() && it->second)
    it->second->basePriority =
        std::min(enemyNeighbours, DEFENSE_PRIORITY_ENEMY_NEIGHBOR_CAP) * DEFENSE_PRIORITY_PER_ENEMY_NEIGHBOR +
        GetBaseDefensePriority(point, enemyNeighbours > 0);
  // 4.
  if (auto it = repairOrders.find(point); it != repairOrders.end() && it->second) it->second->SetEnabled(repairNeeded);
  // 5.
  if (auto it = roamOrders.find(point); it != roamOrders.end() && it->second && it->second->IsEnabled()) {
    // This counts spawners with a vehicle ready, so three of them add three times the per-vehicle
    // bonus. While the roam order is disabled its old base priority stays, which does no harm
    // because disabled orders are not picked.
    int roaming = 0;
    for (const Ref<VehicleSpawner>& vs : point->vehicleSpawners)
      if (vs && vs->HasAvailableRoamingVehicle()) ++roaming;
    it->second->basePriority = ROAM_BASE_PRIORITY + ROAM_PER_VEHICLE_PRIORITY * roaming;
  }
}

void OrderManager::Update() {
  if (!GameManager::IsIngame()) {
    showDebugOverlay = false;
    return;
  }
  if (Input::GetKeyDown(KeyCode::F9)) showDebugOverlay = !showDebugOverlay;
  const std::vector<Ref<SpawnPoint>>& points = RegistryPoints();
  // One point is handled each time the timer runs out, so with ten points each one waits ten
  // periods between its turns.
  if (!reevaluateTimer.TrueDone() || points.empty()) return;
  // The index moves before it is used: three points after StartGame are visited as 1, 2, 0. The
  // modulo also brings the index back into range if the list has become shorter.
  reevaluateIndex = (reevaluateIndex + 1) % static_cast<int>(points.size());
  ReevaluateSpawnPoint(points[static_cast<size_t>(reevaluateIndex)].get());
  reevaluateTimer.Start();
}

// ---- choosing

OrderPtr OrderManager::PickHighestPriority(const std::vector<OrderPtr>& orders, const TypeFilter* filter) {
  OrderPtr best;
  int bestPriority = std::numeric_limits<int>::min();
  for (const OrderPtr& o : orders) {
    if (!o || !o->IsEnabled() || !Allowed(filter, o->type)) continue;
    const int priority = o->GetPriority();
    // The strict comparison keeps the first of equal orders, so the order of the list settles
    // ties.
    if (priority > bestPriority) {
      best = o;
      bestPriority = priority;
    }
  }
  return best;
}

OrderPtr OrderManager::BestPlayerOrder(int team, const SpawnPoint* source, const TypeFilter* filter) const {
  OrderPtr best;
  // Unless player orders are forced, only a priority above 0 qualifies. A player order at exactly
  // 0 is passed over and the caller falls back to the ordinary orders.
  int bestPriority = forcePlayerOrders ? std::numeric_limits<int>::min() : 0;
  for (const OrderPtr& o : playerOrders) {
    if (!o || !o->IsEnabled() || !Allowed(filter, o->type)) continue;
    const SpawnPoint* s = o->source.get();
    // With a source given, the order must start there; without one, its source must belong to the
    // team.
    if (source ? s != source : !(s && s->owner == team)) continue;
    const int priority = o->GetPriority();
    if (priority > bestPriority) {
      best = o;
      bestPriority = priority;
    }
  }
  return best;
}

OrderPtr OrderManager::GetHighestPriorityOrderFromSpawnPoint(const SpawnPoint* point, const TypeFilter* filter) {
  OrderManager* m = instance.get();
  if (!m || !point) return nullptr;
  // A qualifying player order wins here even if an ordinary order of the point has a higher
  // priority.
  if (point->owner == GameManager::PlayerTeam())
    if (OrderPtr o = m->BestPlayerOrder(point->owner, point, filter)) return o;
  return PickHighestPriority(m->OrdersAt(point), filter);
}

OrderPtr OrderManager::GetHighestPriorityOrder(int team) {
  OrderManager* m = instance.get();
  // The team indexes teamOrders below, so anything but 0 and 1 is turned away.
  if (!m || team < 0 || team > 1) return nullptr;
  if (team == GameManager::PlayerTeam() && !m->playerOrders.empty()) {
    // Once the player has issued orders, an enabled roam order at one of the team's points still
    // goes ahead of them. The first one in registry order is returned, without comparing
    // priorities.
    for (const Ref<SpawnPoint>& r : RegistryPoints()) {
      const SpawnPoint* sp = r.get();
      if (!sp || sp->owner != team) continue;
      auto it = m->roamOrders.find(sp);
      if (it != m->roamOrders.end() && it->second && it->second->IsEnabled()) return it->second;
    }
    if (OrderPtr o = m->BestPlayerOrder(team, nullptr, nullptr)) return o;
  }
  return PickHighestPriority(m->teamOrders[static_cast<size_t>(team)], nullptr);
}

// Tries the owned point closest to the leader first and accepts its order at priority 0 or more.
// Otherwise it gathers the best order of each owned point the squad can reach and picks among
// those, this time accepting negative priorities too.
OrderPtr OrderManager::GetHighestPriorityOrderForExistingSquad(Squad* squad) {
  OrderManager* m = instance.get();
  if (!m || !squad) return nullptr;
  // 1.
  const Vehicle* vehicle = squad->squadVehicle.get();
  const bool canDefend = vehicle ? vehicle->aiUseToDefendPoint : true;
  // 2.
  TypeFilter& filter = existingSquadFilter;
  // The filter is shared by all calls, so it is reset in full before this squad's rules are
  // applied.
  filter = allOrderTypes;
  filter[static_cast<size_t>(OrderType::Roam)] = !vehicle;
  // Repair is offered only to a lone member who has a repair tool.
  filter[static_cast<size_t>(OrderType::Repair)] = squad->MemberCount() == 1 && squad->HasRepairTool();
  filter[static_cast<size_t>(OrderType::Defend)] = canDefend;
  filter[static_cast<size_t>(OrderType::Attack)] = true;
  // 3.
  if (SpawnPoint* closest = ActorManager::ClosestSpawnPointOwnedBy(squad->LeaderPosition(), squad->team))
    if (OrderPtr o = GetHighestPriorityOrderFromSpawnPoint(closest, &filter); o && o->GetPriority() >= 0) return o;
  // 4.
  const SpawnPoint* last = squad->lastReachedSpawnPoint.get();
  std::vector<OrderPtr> candidates;
  for (const Ref<SpawnPoint>& r : RegistryPoints()) {
    const SpawnPoint* sp = r.get();
    if (!sp || sp->owner != squad->team || !squad->CanReachSpawnPoint(sp)) continue;
    // In the wider search a squad may defend only the point it last reached or a neighbour of it.
    // A squad that has reached none gets no defence order from this loop.
    const bool nearLast = last && (sp == last || last->IsNeighborTo(sp));
    filter[static_cast<size_t>(OrderType::Defend)] = canDefend && nearLast;
    if (OrderPtr o = GetHighestPriorityOrderFromSpawnPoint(sp, &filter)) candidates.push_back(o);
  }
  // The last pass may have left defence switched off, which would make the final pick drop defence
  // orders already gathered from nearby points.
  filter[static_cast<size_t>(OrderType::Defend)] = canDefend;
  return PickHighestPriority(candidates, &filter);
}

// ---- order points

SquadOrderPoint* OrderManager::CreateOrderPoint(Transform* parent, SquadOrderPoint::Type objectiveType) {
  OrderManager* m = instance.get();
  GameObject* prefab = m ? m->pointOrderPrefab.get() : nullptr;
  if (!prefab || !parent) return nullptr;
  GameObject* go = Instantiate(prefab, parent);
  if (!go) return nullptr;
  // Clearing the local position and rotation places the marker exactly on its parent, whatever
  // offset the prefab carries.
  go->transform()->SetLocalPosition(Vector3());
  go->transform()->SetLocalRotation(Quaternion::identity());
  SquadOrderPoint* point = go->GetComponent<SquadOrderPoint>();
  if (point) point->type = objectiveType;
  return point;
}

// ---- debug overlay

void OrderManager::OnGUI() {
  if (!showDebugOverlay) return;
  try {
    DrawDebugOverlay();
  } catch (...) {
    // The overlay is a debugging aid: a failure while drawing it is ignored.
  }
}

void OrderManager::DrawDebugOverlay() {
  for (int team = 0; team < 2; ++team) {
    // A sorted copy: the team lists keep their order, so which of two equal orders is chosen does
    // not depend on whether the overlay was drawn.
    std::vector<OrderPtr> list = teamOrders[static_cast<size_t>(team)];
    // A null entry sorts as priority 0, and the stable sort leaves equal orders in the sequence
    // PickHighestPriority sees.
    std::stable_sort(list.begin(), list.end(), [](const OrderPtr& a, const OrderPtr& b) {
      return (a ? a->GetPriority() : 0) > (b ? b->GetPriority() : 0);
    });
    const float x = team == 0 ? 3.0f : 960.0f;
    float y = 0.0f;
    DebugGui::Label(Rect(x, y, 1000.0f, 20.0f), "Team " + std::to_string(team) + " orders");
    for (const OrderPtr& o : list)
      if (o && o->IsEnabled()) {
        // Only enabled orders move the line down, so disabled ones leave no gaps.
        y += 20.0f;
        DebugGui::Label(Rect(x, y, 1000.0f, 20.0f), o->ToString());
      }
  }
  const std::vector<Ref<SpawnPoint>>& points = RegistryPoints();
  // The point list grows upwards from the bottom: point 0 is drawn at 1060, point 2 at 1020.
  const float height = 1080.0f;
  for (size_t i = 0; i < points.size(); ++i)
    if (const SpawnPoint* sp = points[i].get())
      DebugGui::Label(Rect(3.0f, height - 20.0f * static_cast<float>(i) - 20.0f, 1000.0f, 20.0f),
                      sp->gameObject()->name() + " inf area " + std::to_string(sp->closestInfantryNavmeshArea) +
                          ", car area " + std::to_string(sp->closestCarNavmeshArea) + ", boat area: " +
                          std::to_string(sp->closestBoatNavmeshArea));
}

namespace {
// The run's reset lets every order type be given to an existing squad again.
const bool kOrderManagerReset = RunReset::Add("OrderManager", [] {
  // The filter is static and would otherwise carry the last squad's restrictions into the next
  // run.
  OrderManager::existingSquadFilter = OrderManager::allOrderTypes;
});
}  // namespace

}  // namespace fp
