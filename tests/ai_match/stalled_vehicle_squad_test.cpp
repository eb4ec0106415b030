// An attacking squad whose vehicle has brought it near the capture point but from which nobody
// aboard can take it: when that counts as stalled, that it then holds no position there, and
// what it does once idle (a car's squad gets out; an aircraft's only where bailing out is safe).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/order.h"
#include "ai/squad.h"
#include "engine/object/transform.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"

namespace fp::test {
namespace {

using Type = Order::OrderType;

class Helicopter : public Vehicle {
 public:
  bool IsAircraft() const override { return true; }
};

class StalledVehicleSquad : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject::Create("Neighbours")->AddComponent<SpawnPointNeighborManager>();
    registry = MakeRegistry();
    home = AddPoint<SpawnPoint>("Home", 0, Vector3());
    flag = AddPoint<CapturePoint>("Flag", 1, FLAG);
    flag->captureRange = 20.0f;
    flag->captureFloor = 5.0f;
    flag->captureCeiling = 20.0f;
  }
  template <class P>
  P* AddPoint(const char* name, int owner, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* p = go->AddComponent<P>();
    p->owner = owner;
    registry->spawnPoints.emplace_back(p);
    return p;
  }
  // Two bots of team 0 with the order, both seated in the vehicle standing at `at`; the order
  // carried out (the squad is on its way or there).
  Squad* SeatedSquad(Vehicle* v, const Vector3& at, const OrderPtr& order) {
    v->transform()->SetPosition(at);
    std::vector<ActorController*> controllers;
    for (int i = 0; i < 2; ++i) controllers.push_back(LightSoldier(0, at)->controller.get());
    Squad* s = Squad::Create(controllers);
    s->autoAssignNewOrders = false;
    s->AssignOrder(order);
    s->ReceiveSquadVehicle(v);
    for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(s->members[i]->actor->EnterSeat(v->seats[i].get(), false));
    s->orderCarriedOut = true;
    return s;
  }
  void Run(Squad* s, float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.2f) {
      Step(12, 1.0f / 60.0f);
      if (!s->IsDisbanded()) s->UpdateSquad();
    }
  }
  static constexpr Vector3 FLAG{0.0f, 0.0f, 100.0f};
  ActorManager* registry = nullptr;
  SpawnPoint* home = nullptr;
  CapturePoint* flag = nullptr;
};

TEST_F(StalledVehicleSquad, StalledOnlyWhenNobodyAboardCanTakeThePointNearBy) {
  enum class Kind { Car, Helicopter, NoCapture };
  enum class Twist { None, SecondOnFoot, FlagOurs, OverrideTarget, MoveOrder };
  struct Case {
    const char* name;
    Kind kind;
    Vector3 offset;  // from the flag
    Twist twist;
    bool stalled, holds;
  };
  const Case cases[] = {
      {"helicopter 50 m above the flag", Kind::Helicopter, Vector3(0, 50, 0), Twist::None, true, false},
      {"helicopter 50 m up, 35 m off the flag", Kind::Helicopter, Vector3(0, 50, -35), Twist::None, true, false},
      {"helicopter 50 m up, 41 m off the flag", Kind::Helicopter, Vector3(0, 50, -41), Twist::None, false, false},
      {"helicopter 19 m above the flag", Kind::Helicopter, Vector3(0, 19, 5), Twist::None, false, true},
      {"car in the zone", Kind::Car, Vector3(0, 0, -5), Twist::None, false, true},
      {"car 8 m below a hilltop flag", Kind::Car, Vector3(0, -8, -5), Twist::None, true, false},
      {"vehicle that takes no points, in the zone", Kind::NoCapture, Vector3(0, 0, -5), Twist::None, true, false},
      {"helicopter above, a member on foot", Kind::Helicopter, Vector3(0, 50, 0), Twist::SecondOnFoot, false, true},
      {"helicopter above a flag of the own team", Kind::Helicopter, Vector3(0, 50, 0), Twist::FlagOurs, false, true},
      {"helicopter above, attacking an override position", Kind::Helicopter, Vector3(0, 50, 0), Twist::OverrideTarget,
       false, false},
      {"helicopter above, a move order (held within the drop range)", Kind::Helicopter, Vector3(0, 50, 0),
       Twist::MoveOrder, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flag->owner = c.twist == Twist::FlagOurs ? 0 : 1;
    auto order = std::make_shared<Order>(c.twist == Twist::MoveOrder ? Type::Move : Type::Attack, home, flag, true);
    if (c.twist == Twist::OverrideTarget) order->SetOverrideTargetPosition(FLAG + Vector3(0, 0, 300));
    Vehicle* v = c.kind == Kind::Helicopter ? MakeVehicle<Helicopter>("Helicopter", 2) : MakeVehicle("Car", 2);
    v->canCapturePoints = c.kind != Kind::NoCapture;
    Squad* s = SeatedSquad(v, FLAG + c.offset, order);
    if (c.twist == Twist::SecondOnFoot) s->members[1]->actor->LeaveSeat(false);
    EXPECT_EQ(s->IsStalledInVehicleAtTarget(), c.stalled);
    EXPECT_EQ(s->IsHoldingPosition(), c.holds);
  }
}

TEST_F(StalledVehicleSquad, OnceIdleACarsSquadGetsOutAndAnAircraftsOnlyWhereBailingOutIsSafe) {
  // Below a hilltop flag: 3 s idle, then both leave the car, give it up and keep the attack.
  auto attack = std::make_shared<Order>(Type::Attack, home, flag, true);
  Squad* s = SeatedSquad(MakeVehicle("Car", 2), FLAG + Vector3(0, -8, -5), attack);
  Run(s, 2.0f);
  EXPECT_TRUE(s->members[0]->actor->IsSeated()) << "not idle yet";
  Run(s, 1.6f);
  EXPECT_FALSE(s->members[0]->actor->IsSeated());
  EXPECT_FALSE(s->members[1]->actor->IsSeated());
  EXPECT_EQ(s->squadVehicle.get(), nullptr);
  EXPECT_EQ(s->order, attack);
  EXPECT_EQ(s->orderRetriesLeft, Squad::ORDER_RETRIES) << "getting out used no retry";
  EXPECT_FALSE(s->IsStalledInVehicleAtTarget());

  // Above the flag with no ground to judge the jump by (no navigation here): the crew stays
  // aboard and the idle squad uses a retry as before.
  Squad* h = SeatedSquad(MakeVehicle<Helicopter>("Helicopter", 2), FLAG + Vector3(0, 50, 0),
                         std::make_shared<Order>(Type::Attack, home, flag, true));
  Run(h, 3.6f);
  EXPECT_TRUE(h->members[0]->actor->IsSeated());
  EXPECT_NE(h->squadVehicle.get(), nullptr);
  EXPECT_EQ(h->orderRetriesLeft, Squad::ORDER_RETRIES - 1);
}

}  // namespace
}  // namespace fp::test
