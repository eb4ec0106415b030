/*
 * Works out whether an order can be carried out now and how urgent it is. The constructor derives
 * the travel options from the two spawn points, squads then add or withdraw their modifiers, and
 * GetPriority and IsEnabled combine these stored values with the live state of the points. Both
 * queries are evaluated afresh on each call, so their answers can change without the order being
 * touched.
 */
#include "ai/order.h"

#include <algorithm>
#include <limits>

#include "ai/order_manager.h"
#include "ai/squad.h"
#include "engine/object/game_object.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"

namespace fp {

namespace {

bool ActiveInScene(const SpawnPoint* point) {
  return point && point->gameObject() && point->gameObject()->activeInHierarchy();
}

}  // namespace

Order::Order(OrderType type, SpawnPoint* source, SpawnPoint* target, bool enabled)
    : type(type), source(source), target(target), enabled(enabled) {
  // A defence starts as if no enemy were adjacent; OrderManager::ReevaluateSpawnPoint later writes
  // the value that counts neighbours.
  if (type == OrderType::Attack) basePriority = OrderManager::ATTACK_BASE_PRIORITY;
  else if (type == OrderType::Defend && target) basePriority = OrderManager::GetBaseDefensePriority(target, false);
  if (!source || !target) return;
  canWalk = SpawnPointNeighborManager::HasLandConnection(source, target);
  const VehicleFilter& targetFilter = target->vehicleFilter;
  // Boats and land vehicles need both the target's permission and a matching connection, while
  // aircraft need the permission alone.
  requiredVehicleFilter.watercraft =
      targetFilter.watercraft && SpawnPointNeighborManager::HasWaterConnection(source, target);
  requiredVehicleFilter.landcraft = targetFilter.landcraft && canWalk;
  requiredVehicleFilter.air = targetFilter.air;
  requiredVehicleFilter.airFastmover = targetFilter.airFastmover;
}

void Order::SetTargetSquad(Squad* squad) {
  targetSquad = squad;
  hasTargetSquad = squad != nullptr;
}

void Order::ModifyPriority(const Squad* squad, int delta) {
  // A squad's first change creates its entry at 0, even when delta is 0.
  int& entry = priorityModifiers[squad];
  // Wide arithmetic: a repair order's multiplier times a large delta must not wrap.
  const long long sum = static_cast<long long>(entry) +
                        static_cast<long long>(delta) * static_cast<long long>(modifierMultiplier);
  const int updated = static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  // The sum takes the difference after clamping, so it matches the stored entries even at the
  // limits. With entry 5, delta -2 and multiplier 3, the entry becomes -1 and the sum drops by 6.
  priorityModifierSum_ += static_cast<long long>(updated) - entry;
  entry = updated;
}

void Order::ResetPriorityModifier(const Squad* squad) {
  auto it = priorityModifiers.find(squad);
  if (it == priorityModifiers.end()) return;
  priorityModifierSum_ -= it->second;
  priorityModifiers.erase(it);
}

int Order::GetPriority() const {
  long long priority = basePriority + priorityModifierSum_;
  const SpawnPoint* t = target.get();
  if (type == OrderType::Defend && t && !t->IsSafe()) priority += OrderManager::DEFENSE_PRIORITY_UNDER_ATTACK_BONUS;
  // The floor is one above the minimum because PickHighestPriority starts at the minimum and
  // accepts only greater values.
  const int sum = static_cast<int>(
      std::clamp<long long>(priority, std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()));
  if (GameModeBase* mode = GameModeBase::instance.get()) return mode->ModifyOrderPriority(this, sum);
  return sum;
}

bool Order::IsEnabled() const {
  SpawnPoint* s = source.get();
  SpawnPoint* t = target.get();
  if (!ActiveInScene(s) || !ActiveInScene(t) || t->isGhostSpawn) return false;
  // Roaming ignores the enabled flag and depends on a vehicle being available at the source.
  if (type == OrderType::Roam) return s->GetAvailableRoamingVehicle() != nullptr;
  // A ghost spawn can be the source of an attack but of no other order, and the check above rules
  // it out as a target.
  if (s->isGhostSpawn && type != OrderType::Attack) return false;
  // An attack that cannot be walked needs a suitable vehicle waiting at the source.
  if (type == OrderType::Attack) return enabled && (canWalk || s->GetAvailableVehicle(requiredVehicleFilter, -1));
  return enabled;
}

const char* Order::TypeName(OrderType type) {
  switch (type) {
    case OrderType::Attack: return "Attack";
    case OrderType::Defend: return "Defend";
    case OrderType::Roam: return "Roam";
    case OrderType::Repair: return "Repair";
    case OrderType::Move: return "Move";
    case OrderType::PatrolBase: return "PatrolBase";
    case OrderType::PatrolWaypoints: return "PatrolWaypoints";
  }
  return "Unknown";
}

std::string Order::ToString() const {
  std::string s = std::string("Order ") + TypeName(type);
  if (const SpawnPoint* t = target.get(); t && t->gameObject()) s += " " + t->gameObject()->name();
  s += ", prio " + std::to_string(GetPriority()) + " (base " + std::to_string(basePriority) + " modified by " +
       std::to_string(priorityModifiers.size()) + " squads)";
  if (!enabled) s += " DISABLED";
  return s;
}

}  // namespace fp
