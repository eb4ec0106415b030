#pragma once
// The scene's single owner of every order of a match: the orders registered at each spawn point,
// each team's list (the orders of the points it owns), the player's own orders, and one defence,
// repair and roam order per point. It re-evaluates one spawn point's priorities every 0.5 s and
// answers which order a new squad of a team, or a squad that finished its order, should take.
// The static entries act on the scene's instance and do nothing (or answer none) without one.
#include <array>
#include <map>
#include <vector>

#include "ai/order.h"
#include "ai/squad_order_point.h"
#include "core/singleton_component.h"
#include "core/timed_action.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class SpawnPoint;
class Squad;
class Transform;

class OrderManager : public SingletonComponent<OrderManager, SingletonRule::LastWins> {
 public:
  using OrderType = Order::OrderType;
  using TypeFilter = Order::TypeFilter;

  static constexpr int ATTACK_BASE_PRIORITY = 4;
  static constexpr int DEFENSE_BASE_PRIORITY_NEVER_AUTO_DEFEND = -9999999;
  static constexpr int DEFENSE_BASE_PRIORITY_NO_ENEMY_NEIGHBOR = -100;
  static constexpr int DEFENSE_BASE_PRIORITY_WITH_ENEMY_NEIGHBOR = 0;
  static constexpr int DEFENSE_BASE_PRIORITY_ALWAYS_AUTO_DEFEND = 0;
  static constexpr int DEFENSE_PRIORITY_PER_ENEMY_NEIGHBOR = 1;
  static constexpr int DEFENSE_PRIORITY_ENEMY_NEIGHBOR_CAP = 2;
  static constexpr int DEFENSE_PRIORITY_UNDER_ATTACK_BONUS = 2;
  static constexpr int REPAIR_BASE_PRIORITY = 1000;
  static constexpr int REPAIR_MODIFIER_MULTIPLIER = 1000000;
  static constexpr int ROAM_BASE_PRIORITY = 10;
  static constexpr int ROAM_PER_VEHICLE_PRIORITY = 5;
  static constexpr float REEVALUATE_INTERVAL = 0.5f;

  // Every type allowed: the filter of a query that names none.
  static constexpr TypeFilter allOrderTypes{true, true, true, true, true, true, true};

  void Awake() override;
  // F9 toggles the debug overlay in a match; one spawn point is re-evaluated per interval.
  void Update() override;
  void OnGUI() override;

  // Match start: empty tables, an empty order list for every spawn point of the registry.
  virtual void StartGame();
  // For every spawn point: its defence, repair and roam orders as asked, and an attack order to
  // each outgoing neighbour; then both team lists are rebuilt.
  static void SetupDefaultOrders(bool attack, bool defend, bool roam, bool repair);
  static OrderPtr AddDefenseOrder(SpawnPoint* point);
  static OrderPtr AddRepairOrder(SpawnPoint* point);
  static OrderPtr AddRoamOrder(SpawnPoint* point);
  static OrderPtr AddAttackOrder(SpawnPoint* source, SpawnPoint* target);
  static OrderPtr AddMoveOrder(SpawnPoint* source, SpawnPoint* target);
  // Appends a script-made order to its source's list; an order without a source is reported to
  // the mod error handler and not registered.
  static void RegisterOrder(const OrderPtr& order);
  static const std::vector<OrderPtr>& GetOrdersOfSpawnPoint(const SpawnPoint* point);
  static void AddPlayerOrder(const OrderPtr& order);
  static void RemovePlayerOrder(const OrderPtr& order);
  static void SetForcePlayerOrders(bool flag);

  // A spawn point changed owner during play: the attack orders from, to and of the player aimed
  // at it are switched on or off, and both team lists are rebuilt.
  static void NewOwnerOfSpawn(SpawnPoint* point) {
    if (OrderManager* m = instance.get()) m->OnNewOwnerOfSpawn(point);
  }
  // Every point re-evaluated and its attack orders switched by owner; both team lists rebuilt.
  static void RefreshAllOrders() {
    if (OrderManager* m = instance.get()) m->RefreshOrders();
  }
  // The order a new squad of the team should take (none when nothing qualifies).
  static OrderPtr GetHighestPriorityOrder(int team);
  // The order a squad that finished its order should take next (none when nothing qualifies).
  static OrderPtr GetHighestPriorityOrderForExistingSquad(Squad* squad);
  static OrderPtr GetHighestPriorityOrderFromSpawnPoint(const SpawnPoint* point, const TypeFilter* filter);
  static int GetBaseDefensePriority(const SpawnPoint* point, bool hasEnemyNeighbour);
  // An order point under `parent` from the order point template (none without a template).
  static SquadOrderPoint* CreateOrderPoint(Transform* parent, SquadOrderPoint::Type objectiveType);

  // The enabled order of the list with the highest priority under the filter (none: every type);
  // ties go to the earlier order.
  static OrderPtr PickHighestPriority(const std::vector<OrderPtr>& orders, const TypeFilter* filter);
  // Brings one point's defence priority, repair switch and roam priority up to date.
  void ReevaluateSpawnPoint(SpawnPoint* point);
  void RebuildTeamOrders();

  Ref<GameObject> pointOrderPrefab;
  std::vector<OrderPtr> playerOrders;
  std::map<const SpawnPoint*, std::vector<OrderPtr>> spawnPointOrders;
  std::map<const SpawnPoint*, OrderPtr> defenseOrders, repairOrders, roamOrders;
  std::array<std::vector<OrderPtr>, 2> teamOrders;
  TimedAction reevaluateTimer{REEVALUATE_INTERVAL};
  int reevaluateIndex = 0;
  bool forcePlayerOrders = false;
  bool showDebugOverlay = false;
  // Rewritten by each existing-squad query.
  static inline TypeFilter existingSquadFilter = allOrderTypes;

  template <class V>
  void Reflect(V& v) {
    v("pointOrderPrefab", pointOrderPrefab);
  }

 protected:
  // The refresh of the scene's instance.
  virtual void RefreshOrders();
  virtual void OnNewOwnerOfSpawn(SpawnPoint* point);

 private:
  std::vector<OrderPtr>& OrdersAt(const SpawnPoint* point) { return spawnPointOrders[point]; }
  // The best enabled player order from a point owned by the team (or from `source` when set),
  // above zero unless player orders are forced.
  OrderPtr BestPlayerOrder(int team, const SpawnPoint* source, const TypeFilter* filter) const;
  void DrawDebugOverlay();
};

}  // namespace fp
