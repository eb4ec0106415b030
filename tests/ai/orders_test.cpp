// Orders and the order manager: base priorities and vehicle filters at construction, priorities
// with squad modifiers, the under-attack bonus and the game mode's say, the enabled rules, the
// text form, the re-evaluation rhythm, owner changes and refreshes, and how orders are chosen for
// new and existing squads (player orders, ties, the existing-squad filter).
#include <gtest/gtest.h>

#include <limits>

#include "actors/actor_manager.h"
#include "ai/order.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/vehicle_spawner.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"

namespace fp::test {
namespace {

using Type = Order::OrderType;

class ThreatenedPoint : public SpawnPoint {
 public:
  bool IsSafe() const override { return safe; }
  bool safe = true;
};

class BiasedMode : public GameModeBase {
 public:
  int ModifyOrderPriority(const Order* order, int priority) override {
    seen = order;
    return priority + bias;
  }
  int bias = 0;
  const Order* seen = nullptr;
};

class Orders : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    neighbours = GameObject::Create("Neighbours")->AddComponent<SpawnPointNeighborManager>();
    manager = GameObject::Create("Orders")->AddComponent<OrderManager>();
  }
  ThreatenedPoint* Point(const char* name, int owner, const Vector3& at = Vector3()) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sp = go->AddComponent<ThreatenedPoint>();
    sp->owner = owner;
    return sp;
  }
  void Link(SpawnPoint* a, SpawnPoint* b, bool land = true, bool water = true) {
    SpawnPointNeighborManager::SpawnPointNeighbor l;
    l.a = a;
    l.b = b;
    l.landConnection = land;
    l.waterConnection = water;
    neighbours->neighbors.push_back(l);
  }
  // The match start of the registry, the neighbour graph and the order manager.
  void Start() {
    registry = MakeRegistry();
    neighbours->StartGame();
    manager->StartGame();
  }
  // A squad object without members: a key for priority modifiers.
  static Squad* Key() { return GameObject::Create("Squad")->AddComponent<Squad>(); }
  // A roaming vehicle (a boat unless told otherwise) waiting at the point's spawner.
  class Boat : public Vehicle {
   public:
    bool IsWatercraft() const override { return true; }
  };
  template <class V = Boat>
  static Vehicle* RoamingVehicleAt(SpawnPoint* point) {
    auto* s = GameObject::Create("Spawner")->AddComponent<VehicleSpawner>();
    s->spawnPoint = point;
    Vehicle* v = MakeVehicle<V>("Roamer", 2);
    v->aiType = Vehicle::AiType::Roam;
    s->lastSpawnedVehicle = v;
    point->vehicleSpawners.emplace_back(s);
    return v;
  }
  static OrderPtr Find(SpawnPoint* source, Type type, const SpawnPoint* target = nullptr) {
    for (const OrderPtr& o : OrderManager::GetOrdersOfSpawnPoint(source))
      if (o->type == type && (!target || o->target.get() == target)) return o;
    return nullptr;
  }
  SpawnPointNeighborManager* neighbours = nullptr;
  OrderManager* manager = nullptr;
  ActorManager* registry = nullptr;
};

TEST_F(Orders, ConstructionSetsBasePrioritiesAndTheTripFilter) {
  SpawnPoint* a = Point("A", 0);
  SpawnPoint* b = Point("B", 1);
  SpawnPoint* island = Point("Island", 1);
  SpawnPoint* noAir = Point("No air", 1);
  noAir->vehicleFilter.air = false;
  noAir->vehicleFilter.watercraft = false;
  Link(a, b);
  Link(a, island, false, true);
  Link(a, noAir);
  Start();
  struct Case {
    const char* name;
    SpawnPoint::DefenseStrategy strategy;
    Type type;
    SpawnPoint* target;
    int base;
  };
  using S = SpawnPoint::DefenseStrategy;
  const Case priorities[] = {
      {"attack", S::Default, Type::Attack, b, 4},
      {"defend, no enemy neighbour", S::Default, Type::Defend, a, -100},
      {"defend, never", S::NeverAutoDefend, Type::Defend, a, -9999999},
      {"defend, always", S::AlwaysAutoDefend, Type::Defend, a, 0},
      {"defend, turrets but none free", S::AlwaysManTurrets, Type::Defend, a, -100},
      {"roam", S::Default, Type::Roam, a, 0},
      {"repair", S::Default, Type::Repair, a, 0},
      {"move", S::Default, Type::Move, b, 0},
  };
  for (const Case& c : priorities) {
    c.target->defenseStrategy = c.strategy;
    EXPECT_EQ(Order(c.type, a, c.target, true).basePriority, c.base) << c.name;
    c.target->defenseStrategy = S::Default;
  }
  // The trip: walking and land craft need a land connection, boats a water connection; the air
  // flags follow the target's own filter.
  const Order overLand(Type::Attack, a, b, false);
  EXPECT_TRUE(overLand.canWalk);
  EXPECT_EQ(overLand.requiredVehicleFilter.ToString(),
            "landcraft=True, ambphibious=True, watercraft=True, air=True, airFastmover=True, allowOnlyFrontline=True");
  const Order overSea(Type::Attack, a, island, false);
  EXPECT_FALSE(overSea.canWalk);
  EXPECT_FALSE(overSea.requiredVehicleFilter.landcraft);
  EXPECT_TRUE(overSea.requiredVehicleFilter.watercraft);
  const Order restricted(Type::Attack, a, noAir, false);
  EXPECT_FALSE(restricted.requiredVehicleFilter.air);
  EXPECT_TRUE(restricted.requiredVehicleFilter.airFastmover);
  EXPECT_FALSE(restricted.requiredVehicleFilter.watercraft);
  // Without both points nothing is derived.
  const Order scripted(Type::Move, nullptr, b, true);
  EXPECT_TRUE(scripted.canWalk);
  EXPECT_EQ(scripted.requiredVehicleFilter.ToString(), VehicleFilter().ToString());
}

TEST_F(Orders, PriorityAddsModifiersTheUnderAttackBonusAndTheModesSay) {
  ThreatenedPoint* a = Point("A", 0);
  a->defenseStrategy = SpawnPoint::DefenseStrategy::AlwaysAutoDefend;
  Start();
  Order defend(Type::Defend, a, a, true);
  Squad* five = Key();
  Squad* other = Key();
  defend.ModifyPriority(five, -5);
  defend.ModifyPriority(other, -2);
  defend.ModifyPriority(other, 1);
  EXPECT_EQ(defend.GetPriority(), -6);
  a->safe = false;
  EXPECT_EQ(defend.GetPriority(), -4);  // + DEFENSE_PRIORITY_UNDER_ATTACK_BONUS
  defend.ResetPriorityModifier(five);
  EXPECT_EQ(defend.GetPriority(), 1);
  EXPECT_EQ(defend.priorityModifiers.size(), 1u);
  // The running mode has the last word.
  auto* mode = GameObject::Create("Mode")->AddComponent<BiasedMode>();
  mode->bias = 100;
  EXPECT_EQ(defend.GetPriority(), 101);
  EXPECT_EQ(mode->seen, &defend);
  mode->bias = 0;
  // A repair order's multiplier makes a holder drop it out of every choice.
  OrderPtr repair = OrderManager::AddRepairOrder(a);
  repair->ModifyPriority(five, -1);
  EXPECT_EQ(repair->GetPriority(), 1000 - 1000000);
  // A point never defended stays far below zero whatever is added.
  a->defenseStrategy = SpawnPoint::DefenseStrategy::NeverAutoDefend;
  Order never(Type::Defend, a, a, true);
  never.ModifyPriority(five, 1000);
  EXPECT_LT(never.GetPriority(), -9000000);
}

TEST_F(Orders, PriorityOfClampedModifiersAndTheirRelease) {
  ThreatenedPoint* a = Point("A", 0);
  Start();
  OrderPtr repair = OrderManager::AddRepairOrder(a);
  Squad* first = Key();
  Squad* second = Key();
  constexpr long long lowest = std::numeric_limits<int>::min();
  // Each squad's entry stops at the int range; a later change starts from the stopped value.
  repair->ModifyPriority(first, -3000);
  EXPECT_EQ(repair->priorityModifiers.at(first), lowest);
  repair->ModifyPriority(first, 1);
  EXPECT_EQ(repair->priorityModifiers.at(first), lowest + 1000000);
  EXPECT_EQ(repair->GetPriority(), 1000 + lowest + 1000000);
  // Two entries at the bottom add up beyond the int range: the priority stops just above it.
  repair->ModifyPriority(first, -1);
  repair->ModifyPriority(second, -3000);
  EXPECT_EQ(repair->GetPriority(), lowest + 1);
  // Letting go removes exactly the squad's own entry; letting go twice changes nothing.
  repair->ResetPriorityModifier(second);
  EXPECT_EQ(repair->GetPriority(), 1000 + lowest);
  repair->ResetPriorityModifier(first);
  repair->ResetPriorityModifier(first);
  EXPECT_EQ(repair->GetPriority(), 1000);
  EXPECT_TRUE(repair->priorityModifiers.empty());
}

TEST_F(Orders, EnabledRules) {
  SpawnPoint* a = Point("A", 0);
  SpawnPoint* b = Point("B", 1);
  SpawnPoint* island = Point("Island", 1);
  Link(a, b);
  Link(a, island, false, true);
  Start();
  Order roam(Type::Roam, a, a, false);
  EXPECT_FALSE(roam.IsEnabled());
  Order attack(Type::Attack, a, b, true);
  Order sea(Type::Attack, a, island, true);
  Order defend(Type::Defend, a, a, true);
  Order move(Type::Move, a, b, false);
  EXPECT_TRUE(attack.IsEnabled());
  EXPECT_FALSE(sea.IsEnabled());  // no land connection and no vehicle at the source
  EXPECT_TRUE(defend.IsEnabled());
  EXPECT_FALSE(move.IsEnabled());
  attack.SetEnabled(false);
  EXPECT_FALSE(attack.IsEnabled());
  attack.SetEnabled(true);
  // A waiting roaming boat enables the roam order whatever its switch says, and carries the
  // attack across the water.
  Vehicle* roamer = RoamingVehicleAt(a);
  EXPECT_TRUE(roam.IsEnabled());
  EXPECT_TRUE(sea.IsEnabled());
  roam.SetEnabled(true);
  roamer->claimedBySquad = true;
  EXPECT_FALSE(roam.IsEnabled());
  roamer->claimedBySquad = false;
  // From a ghost point only attacks go (a roam order's target is its own source); to a ghost
  // point nothing goes.
  a->SetGhost(true);
  EXPECT_TRUE(attack.IsEnabled());
  EXPECT_FALSE(roam.IsEnabled());
  EXPECT_FALSE(defend.IsEnabled());
  a->SetGhost(false);
  b->SetGhost(true);
  EXPECT_FALSE(attack.IsEnabled());
  b->SetGhost(false);
  // An inactive end disables everything.
  b->gameObject()->SetActive(false);
  EXPECT_FALSE(attack.IsEnabled());
  b->gameObject()->SetActive(true);
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(defend.IsEnabled());
  EXPECT_FALSE(roam.IsEnabled());
}

TEST_F(Orders, TextForm) {
  SpawnPoint* a = Point("A", 0);
  SpawnPoint* b = Point("Hill", 1);
  Link(a, b);
  Start();
  Order attack(Type::Attack, a, b, false);
  EXPECT_EQ(attack.ToString(), "Order Attack Hill, prio 4 (base 4 modified by 0 squads) DISABLED");
  attack.SetEnabled(true);
  attack.ModifyPriority(Key(), -3);
  attack.ModifyPriority(Key(), -1);
  EXPECT_EQ(attack.ToString(), "Order Attack Hill, prio 0 (base 4 modified by 2 squads)");
  const Order move(Type::Move, nullptr, nullptr, true);
  EXPECT_EQ(move.ToString(), "Order Move, prio 0 (base 0 modified by 0 squads)");
}

TEST_F(Orders, DefaultOrdersAndOneSpawnPointReevaluatedEveryHalfSecond) {
  // Eight points in a ring, all team 0 but the last; each re-evaluation brings one point's
  // defence priority up to date.
  std::vector<ThreatenedPoint*> points;
  const char* names[] = {"P0", "P1", "P2", "P3", "P4", "P5", "P6", "P7"};
  for (int i = 0; i < 8; ++i) points.push_back(Point(names[i], i == 7 ? 1 : 0));
  for (int i = 0; i < 8; ++i) Link(points[static_cast<size_t>(i)], points[static_cast<size_t>((i + 1) % 8)]);
  Start();
  OrderManager::SetupDefaultOrders(true, true, true, true);
  // Each point: defence, repair, roam and one attack per outgoing neighbour (two in a ring).
  for (SpawnPoint* p : points) ASSERT_EQ(OrderManager::GetOrdersOfSpawnPoint(p).size(), 5u);
  EXPECT_EQ(manager->teamOrders[0].size(), 35u);
  EXPECT_EQ(manager->teamOrders[1].size(), 5u);
  OrderPtr repair = Find(points[0], Type::Repair);
  EXPECT_EQ(repair->modifierMultiplier, 1000000);
  EXPECT_FALSE(repair->enabled);
  EXPECT_FALSE(Find(points[0], Type::Attack)->enabled);
  // P0 borders the enemy P7: once re-evaluated its defence base is min(1, 2) + 0.
  OrderPtr defend0 = Find(points[0], Type::Defend);
  EXPECT_EQ(defend0->basePriority, -100);
  std::vector<int> visited;
  float p0At = -1.0f;
  for (int frame = 0; frame < 250; ++frame) {  // 5 s
    const int before = manager->reevaluateIndex;
    Step(1);
    if (manager->reevaluateIndex != before) visited.push_back(manager->reevaluateIndex);
    if (p0At < 0.0f && defend0->basePriority == 1) p0At = Time::time();
  }
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
  // The first pass starts at index 1; P0 comes eighth, 8 x 0.5 s after the start.
  EXPECT_NEAR(p0At, 4.0f, 0.05f);
}

TEST_F(Orders, OwnerChangesSwitchTheAttacksAimedAtAndFromThePoint) {
  // A (team 0) - C (team 1) - B (team 1); team 0 captures C.
  SpawnPoint* a = Point("A", 0);
  SpawnPoint* c = Point("C", 1);
  SpawnPoint* b = Point("B", 1);
  Link(a, c);
  Link(c, b);
  Start();
  OrderManager::SetupDefaultOrders(true, false, false, false);
  OrderManager::RefreshAllOrders();
  EXPECT_TRUE(Find(a, Type::Attack, c)->enabled);
  EXPECT_TRUE(Find(c, Type::Attack, a)->enabled);
  EXPECT_FALSE(Find(c, Type::Attack, b)->enabled);
  EXPECT_FALSE(Find(b, Type::Attack, c)->enabled);
  auto player = std::make_shared<Order>(Type::Attack, a, c, false);
  OrderManager::AddPlayerOrder(player);
  EXPECT_TRUE(player->enabled);
  EXPECT_TRUE(player->isIssuedByPlayer);
  EXPECT_EQ(manager->teamOrders[0].size(), 1u);
  EXPECT_EQ(manager->teamOrders[1].size(), 3u);

  c->SetOwner(0, false);
  EXPECT_FALSE(Find(a, Type::Attack, c)->enabled);  // from its new owner's neighbour: off
  EXPECT_TRUE(Find(b, Type::Attack, c)->enabled);   // from the other team's neighbour: on
  EXPECT_FALSE(Find(c, Type::Attack, a)->enabled);
  EXPECT_TRUE(Find(c, Type::Attack, b)->enabled);
  EXPECT_FALSE(player->enabled);
  EXPECT_EQ(manager->teamOrders[0].size(), 3u);
  EXPECT_EQ(manager->teamOrders[1].size(), 1u);
  // A neutral point is in neither team's list.
  c->SetOwner(-1, false);
  EXPECT_EQ(manager->teamOrders[0].size(), 1u);
  EXPECT_EQ(manager->teamOrders[1].size(), 1u);
}

TEST_F(Orders, ChoosingOrdersPlayerOrdersAndTies) {
  const int you = GameManager::PlayerTeam();
  SpawnPoint* home = Point("Home", you);
  SpawnPoint* east = Point("East", 1 - you);
  SpawnPoint* west = Point("West", 1 - you);
  Link(home, east);
  Link(home, west);
  Start();
  OrderManager::SetupDefaultOrders(true, false, false, false);
  OrderManager::RefreshAllOrders();
  // Two attacks of equal priority: the earlier one wins.
  OrderPtr toEast = Find(home, Type::Attack, east);
  OrderPtr toWest = Find(home, Type::Attack, west);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(you), toEast);
  EXPECT_EQ(OrderManager::PickHighestPriority({toWest, toEast}, nullptr), toWest);
  toEast->ModifyPriority(Key(), -1);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(you), toWest);
  Order::TypeFilter noAttacks = OrderManager::allOrderTypes;
  noAttacks[static_cast<size_t>(Type::Attack)] = false;
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderFromSpawnPoint(home, &noAttacks), nullptr);

  // A player order wins at its source only above zero, unless player orders are forced.
  auto hold = std::make_shared<Order>(Type::Move, home, east, true);
  OrderManager::AddPlayerOrder(hold);
  ASSERT_EQ(hold->GetPriority(), 0);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderFromSpawnPoint(home, nullptr), toWest);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(you), toWest);
  OrderManager::SetForcePlayerOrders(true);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderFromSpawnPoint(home, nullptr), hold);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(you), hold);
  OrderManager::SetForcePlayerOrders(false);
  hold->ModifyPriority(Key(), 1);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(you), hold);
  // With player orders, an enabled roam order at a point of the player's team comes first.
  OrderManager::AddRoamOrder(home);
  RoamingVehicleAt(home);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(you), Find(home, Type::Roam));
  // Without player orders the team's list decides again.
  OrderManager::RemovePlayerOrder(hold);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(you), toWest);
}

TEST_F(Orders, ExistingSquadFilterAndTheClosestOwnPointFirst) {
  // Near - Far - Enemy, and Remote, which only Enemy links to (one way).
  SpawnPoint* near = Point("Near", 0, Vector3(0, 0, 0));
  SpawnPoint* far = Point("Far", 0, Vector3(300, 0, 0));
  SpawnPoint* remote = Point("Remote", 0, Vector3(0, 0, 300));
  SpawnPoint* enemy = Point("Enemy", 1, Vector3(600, 0, 0));
  Link(near, far);
  Link(far, enemy);
  SpawnPointNeighborManager::SpawnPointNeighbor oneWay;
  oneWay.a = enemy;
  oneWay.b = remote;
  oneWay.oneWay = true;
  neighbours->neighbors.push_back(oneWay);
  Start();
  OrderManager::SetupDefaultOrders(true, true, true, true);
  OrderManager::RefreshAllOrders();
  Actor* soldier = LightSoldier(0, Vector3(1, 0, 0));
  Squad* squad = Squad::Create({soldier->controller.get()}, near);
  const Order::TypeFilter& f = OrderManager::existingSquadFilter;
  // On foot without a navigation graph no point is reachable, and Near's own best (its defence
  // at -100) is below zero.
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderForExistingSquad(squad), nullptr);
  EXPECT_TRUE(f[static_cast<size_t>(Type::Roam)]);
  EXPECT_FALSE(f[static_cast<size_t>(Type::Repair)]);
  // A lone soldier with a repair tool may repair.
  soldier->hasRepairTool = true;
  OrderManager::GetHighestPriorityOrderForExistingSquad(squad);
  EXPECT_TRUE(f[static_cast<size_t>(Type::Repair)]);
  // The closest own point answers first when its best reaches zero.
  near->defenseStrategy = SpawnPoint::DefenseStrategy::AlwaysAutoDefend;
  OrderManager::RefreshAllOrders();
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderForExistingSquad(squad), Find(near, Type::Defend));
  near->defenseStrategy = SpawnPoint::DefenseStrategy::Default;
  OrderManager::RefreshAllOrders();
  // In an aircraft every point is reachable; a squad with a vehicle does not roam.
  class Aircraft : public Vehicle {
   public:
    bool IsAircraft() const override { return true; }
  };
  auto* plane = MakeVehicle<Aircraft>("Plane", 2);
  squad->ReceiveSquadVehicle(plane);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderForExistingSquad(squad), Find(far, Type::Attack, enemy));
  EXPECT_FALSE(f[static_cast<size_t>(Type::Roam)]);
  // Defences count only at the last reached point and its neighbours: Far's (1, one enemy
  // neighbour) beats Remote's higher one.
  Find(far, Type::Attack, enemy)->SetEnabled(false);
  OrderPtr remoteDefence = Find(remote, Type::Defend);
  ASSERT_EQ(remoteDefence->basePriority, 1);
  remoteDefence->ModifyPriority(Key(), 200);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderForExistingSquad(squad), Find(far, Type::Defend));
  squad->lastReachedSpawnPoint = remote;
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderForExistingSquad(squad), remoteDefence);
  EXPECT_TRUE(f[static_cast<size_t>(Type::Defend)]);
  // A vehicle not meant for defending takes no defence at all.
  plane->aiUseToDefendPoint = false;
  EXPECT_EQ(OrderManager::GetHighestPriorityOrderForExistingSquad(squad), nullptr);
  EXPECT_FALSE(f[static_cast<size_t>(Type::Defend)]);
}

TEST_F(Orders, DrawingTheOverlayLeavesTheTeamListsInTheirOrder) {
  SpawnPoint* home = Point("Home", 0);
  SpawnPoint* east = Point("East", 1);
  SpawnPoint* west = Point("West", 1);
  Link(home, east);
  Link(home, west);
  Start();
  OrderManager::SetupDefaultOrders(true, false, false, false);
  OrderManager::RefreshAllOrders();
  OrderPtr toEast = Find(home, Type::Attack, east);
  OrderPtr toWest = Find(home, Type::Attack, west);
  Squad* key = Key();
  toWest->ModifyPriority(key, 1);
  manager->showDebugOverlay = true;
  manager->OnGUI();
  EXPECT_EQ(manager->teamOrders[0], (std::vector<OrderPtr>{toEast, toWest}));
  // Equal again: the earlier order still wins.
  toWest->ResetPriorityModifier(key);
  EXPECT_EQ(OrderManager::GetHighestPriorityOrder(0), toEast);
}

TEST_F(Orders, RegisteringAnOrderWithoutASourceIsReportedAndSkipped) {
  SpawnPoint* a = Point("A", 0);
  Start();
  OrderManager::RegisterOrder(std::make_shared<Order>(Type::Move, nullptr, a, true));
  OrderManager::RegisterOrder(std::make_shared<Order>(Type::Move, a, a, true));
  EXPECT_EQ(OrderManager::GetOrdersOfSpawnPoint(a).size(), 1u);
}

}  // namespace
}  // namespace fp::test
