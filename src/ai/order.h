#pragma once
// A task a squad carries out, normally between two spawn points: attack the target, defend it,
// roam from it in a vehicle, repair its turrets, move to it or patrol. An order is shared between
// the order manager's tables and the squads that hold it. Its priority is a base value (rewritten
// by the order manager), plus what each squad that holds it or left it added, plus a bonus for a
// defence under attack, passed through the running game mode.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "vehicles/vehicle_filter.h"

namespace fp {

class SpawnPoint;
class Squad;

class Order {
 public:
  enum class OrderType { Attack = 0, Defend = 1, Roam = 2, Repair = 3, Move = 4, PatrolBase = 5, PatrolWaypoints = 6 };
  static constexpr int TYPE_COUNT = 7;
  // Per order type: whether a query may pick it.
  using TypeFilter = std::array<bool, TYPE_COUNT>;

  // Base priority by type (attack 4, defend by the target's defence strategy, else 0); the
  // vehicle filter and the walking flag from the neighbour graph when both points are set.
  Order(OrderType type, SpawnPoint* source, SpawnPoint* target, bool enabled);

  void SetTargetSquad(Squad* squad);
  void SetWaypoints(std::vector<Vector3> points) { waypoints = std::move(points); }
  void SetEnabled(bool flag) { enabled = flag; }
  void SetOverrideTargetPosition(const Vector3& position) {
    overrideTargetPosition = position;
    hasOverrideTargetPosition = true;
  }
  void DropOverrideTargetPosition() { hasOverrideTargetPosition = false; }

  // Adds delta x modifierMultiplier to the squad's entry.
  void ModifyPriority(const Squad* squad, int delta);
  void ResetPriorityModifier(const Squad* squad);
  int GetPriority() const;
  bool IsEnabled() const;
  std::string ToString() const;

  static const char* TypeName(OrderType type);

  OrderType type;
  Ref<SpawnPoint> source;
  Ref<SpawnPoint> target;
  Ref<Squad> targetSquad;
  // A target squad was set (the reference reads as none once that squad is dissolved).
  bool hasTargetSquad = false;
  bool hasOverrideTargetPosition = false;
  Vector3 overrideTargetPosition;
  int basePriority = 0;
  int modifierMultiplier = 1;
  bool enabled = false;
  std::vector<Vector3> waypoints;
  // Keyed by squad identity only: a squad removes its entry when it lets the order go. Changed
  // only through ModifyPriority and ResetPriorityModifier, which keep the sum below.
  std::map<const Squad*, int> priorityModifiers;
  VehicleFilter requiredVehicleFilter;
  bool canWalk = true;
  bool isIssuedByPlayer = false;

 private:
  // The entries of priorityModifiers added up (exact: each is an int): a priority is asked for
  // every order a squad's choice looks at, and an order held by hundreds of squads has as many
  // entries.
  long long priorityModifierSum_ = 0;
};

using OrderPtr = std::shared_ptr<Order>;

FP_REFLECT_ENUM(Order::OrderType, Attack, Defend, Roam, Repair, Move, PatrolBase, PatrolWaypoints)

}  // namespace fp
