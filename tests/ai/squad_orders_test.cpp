// Squads carrying out orders: assigning and requesting, idle retries and what follows them,
// holding position and the done test per order type, route planning into move segments over land
// and water, boarding a vehicle with too many members, leaving a burning vehicle, and the
// player's commands to the own squad.
#include <gtest/gtest.h>

#include "actors/actor_manager.h"
#include "ai/order.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "modes/capture_point.h"
#include "modes/landing_zone.h"
#include "modes/spawn_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"

namespace fp::test {
namespace {

using Type = Order::OrderType;

class Boat : public Vehicle {
 public:
  bool IsWatercraft() const override { return true; }
};

class SquadOrders : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    neighbours = GameObject::Create("Neighbours")->AddComponent<SpawnPointNeighborManager>();
    registry = MakeRegistry();
  }
  template <class P = SpawnPoint>
  P* Point(const char* name, int owner, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sp = go->AddComponent<P>();
    sp->owner = owner;
    registry->spawnPoints.emplace_back(sp);
    return sp;
  }
  LandingZone* ZoneOf(SpawnPoint* point, const Vector3& at) {
    GameObject* go = GameObject::Create("Landing zone");
    go->transform()->SetPosition(at);
    auto* z = go->AddComponent<LandingZone>();
    z->target = point;
    point->AddLandingZone(z);
    return z;
  }
  // Bots of team 0 at `at`, in one squad with the order.
  Squad* SquadOf(int count, const Vector3& at, const OrderPtr& order = nullptr) {
    std::vector<ActorController*> controllers;
    for (int i = 0; i < count; ++i) controllers.push_back(LightSoldier(0, at + Vector3(static_cast<float>(i), 0, 0))->controller.get());
    Squad* s = Squad::Create(controllers);
    s->autoAssignNewOrders = false;
    s->AssignOrder(order);
    return s;
  }
  static Actor* Body(Squad* s, size_t i) { return s->members[i]->actor.get(); }
  void Run(Squad* s, float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.2f) {
      Step(12, 1.0f / 60.0f);
      if (!s->IsDisbanded()) s->UpdateSquad();
    }
  }
  SpawnPointNeighborManager* neighbours = nullptr;
  ActorManager* registry = nullptr;
};

TEST_F(SquadOrders, AssigningRaisesTheEventAndLowersThePriorityAndAConsumedRequestStops) {
  SpawnPoint* home = Point("Home", 0, Vector3());
  SpawnPoint* flag = Point<CapturePoint>("Flag", 1, Vector3(0, 0, 100));
  auto order = std::make_shared<Order>(Type::Attack, home, flag, true);
  const int before = order->GetPriority();
  Squad* s = SquadOf(3, Vector3());
  Order* seen = nullptr;
  auto& events = VornscriptManager::events();
  const int assigned = events.onSquadAssignedNewOrder.AddListener([&](Squad*, Order* o) { seen = o; });
  s->AssignOrder(order);
  EXPECT_EQ(seen, order.get());
  EXPECT_EQ(order->GetPriority(), before - 3) << "minus the member count";
  EXPECT_FALSE(s->orderCarriedOut);
  EXPECT_EQ(s->orderRetriesLeft, 2);
  EXPECT_EQ(s->lastReachedSpawnPoint.get(), home);

  const int consume = events.onSquadRequestNewOrder.AddListener([&](Squad*) { events.onSquadRequestNewOrder.Consume(); });
  s->RequestNewOrder();
  EXPECT_EQ(s->order, order) << "a script took the request over";
  events.onSquadRequestNewOrder.RemoveListener(consume);
  s->RequestNewOrder();
  EXPECT_EQ(s->order, nullptr);
  EXPECT_EQ(order->GetPriority(), before) << "letting the order go removes the squad's modifier";
  events.onSquadAssignedNewOrder.RemoveListener(assigned);
}

TEST_F(SquadOrders, AnIdleSquadRetriesTwiceThenAsksForANewOrderOrDiesWhenToldTo) {
  SpawnPoint* home = Point("Home", 0, Vector3());
  auto* flag = Point<CapturePoint>("Flag", 1, Vector3(0, 0, 100));
  flag->captureRange = 10.0f;
  for (const bool die : {false, true}) {
    SCOPED_TRACE(die ? "dieOnMovementFail" : "plain");
    auto order = std::make_shared<Order>(Type::Move, home, flag, true);
    Squad* s = SquadOf(2, Vector3(die ? 20.0f : -20.0f, 0, 0), order);
    BotOf(Body(s, 0))->modifier.dieOnMovementFail = die;
    int requests = 0;
    const int listener = VornscriptManager::events().onSquadRequestNewOrder.AddListener([&](Squad* r) {
      if (r == s) ++requests;
    });
    // The light soldiers find no path: each 3 s of idling uses a retry.
    Run(s, 0.5f);
    EXPECT_TRUE(s->orderCarriedOut);
    EXPECT_EQ(s->orderRetriesLeft, 2);
    Run(s, 3.2f);
    EXPECT_EQ(s->orderRetriesLeft, 1);
    Run(s, 3.2f);
    EXPECT_EQ(s->orderRetriesLeft, 0);
    EXPECT_EQ(requests, 0);
    const float health = Body(s, 1)->health;
    Run(s, 3.2f);
    VornscriptManager::events().onSquadRequestNewOrder.RemoveListener(listener);
    if (die) {
      EXPECT_EQ(requests, 0);
      EXPECT_FLOAT_EQ(Body(s, 0)->health, health - 200.0f);
      EXPECT_FLOAT_EQ(Body(s, 1)->health, health - 200.0f);
    } else {
      EXPECT_GE(requests, 1);
      EXPECT_EQ(s->order, nullptr);
    }
  }
}

TEST_F(SquadOrders, HoldingPositionAndDonePerOrderType) {
  SpawnPoint* home = Point("Home", 0, Vector3());
  auto* flag = Point<CapturePoint>("Flag", 1, Vector3(0, 0, 100));
  flag->captureRange = 15.0f;
  struct Case {
    const char* name;
    Type type;
    Vector3 leaderAt;
    bool overrideTarget;
    bool flagOurs;
    bool holds, done;
  };
  const Case cases[] = {
      {"attack on the way", Type::Attack, Vector3(0, 0, 0), false, false, false, false},
      {"attack inside the drop range", Type::Attack, Vector3(0, 0, 95), false, false, true, false},
      {"attack on a point we took", Type::Attack, Vector3(0, 0, 95), false, true, true, true},
      {"attack near its override target", Type::Attack, Vector3(0, 0, 48), true, false, true, false},
      {"move far away", Type::Move, Vector3(0, 0, 0), false, false, false, false},
      {"move inside the capture range", Type::Move, Vector3(0, 0, 95), false, false, true, true},
      {"move 9 m from its override target", Type::Move, Vector3(9, 0, 50), true, false, true, true},
      {"defend", Type::Defend, Vector3(0, 0, 0), false, false, true, false},
      {"roam without a vehicle", Type::Roam, Vector3(0, 0, 0), false, false, false, true},
      {"repair without a target", Type::Repair, Vector3(0, 0, 0), false, false, false, true},
      {"patrol", Type::PatrolBase, Vector3(0, 0, 0), false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    flag->owner = c.flagOurs ? 0 : 1;
    auto order = std::make_shared<Order>(c.type, home, flag, true);
    if (c.overrideTarget) order->SetOverrideTargetPosition(Vector3(0, 0, 50));
    Squad* s = SquadOf(1, c.leaderAt, order);
    s->orderCarriedOut = true;
    EXPECT_EQ(s->IsHoldingPosition(), c.holds);
    EXPECT_EQ(s->OrderIsDone(), c.done);
  }
  // A defence is done when its hold time (10-25 s) has run out.
  Squad* d = SquadOf(1, Vector3(), std::make_shared<Order>(Type::Defend, home, home, true));
  EXPECT_GE(d->defendHoldTimer.Remaining(), 9.9f);
  EXPECT_LE(d->defendHoldTimer.Remaining(), 25.0f);
  Step(26 * 60, 1.0f / 60.0f);
  EXPECT_TRUE(d->OrderIsDone());
}

TEST_F(SquadOrders, RoutesBecomeMoveSegmentsOverLandAndWater) {
  SpawnPoint* home = Point("Home", 0, Vector3());
  auto* flag = Point<CapturePoint>("Flag", 1, Vector3(0, 0, 200));
  flag->captureRange = 10.0f;
  // On foot: one leg into the target's capture zone.
  Squad* walkers = SquadOf(2, Vector3(), std::make_shared<Order>(Type::Attack, home, flag, true));
  walkers->RouteToSpawnPoint(flag);
  ASSERT_TRUE(walkers->hasCurrentMovePathSegment);
  EXPECT_LE(Vector3::Distance(walkers->currentMovePathSegment.destination, flag->transform()->position()), 10.5f);
  EXPECT_FALSE(walkers->HasQueuedMovePathSegments());

  // A boat lands at the target's landing zone (6 m on along the zone's forward), its squad gets
  // out there and walks on into the zone.
  LandingZone* beach = ZoneOf(flag, Vector3(0, 0, 170));
  beach->transform()->SetLocalScale(Vector3(0, 1, 1));
  Squad* sailors = SquadOf(2, Vector3(), std::make_shared<Order>(Type::Attack, home, flag, true));
  Vehicle* boat = MakeVehicle<Boat>("Boat", 4);
  sailors->ReceiveSquadVehicle(boat);
  sailors->RouteToSpawnPoint(flag);
  const Squad::MovePathSegment& landing = sailors->currentMovePathSegment;
  EXPECT_EQ(landing.destination, beach->GetLandingPoint()) << "a one-point strip";
  ASSERT_EQ(landing.appendedNodes.size(), 1u);
  EXPECT_EQ(landing.appendedNodes[0], Vector3(0, 0, 176));
  EXPECT_TRUE(landing.exitVehicleOnComplete);
  ASSERT_TRUE(sailors->HasQueuedMovePathSegments());
  // The leader's path ends: out of the boat, and the next leg goes into the capture zone.
  for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(Body(sailors, i)->EnterSeat(boat->seats[i].get(), false));
  sailors->OnLeaderPathDone();
  EXPECT_FALSE(Body(sailors, 0)->IsSeated());
  EXPECT_FALSE(Body(sailors, 1)->IsSeated());
  EXPECT_EQ(sailors->squadVehicle.get(), nullptr) << "the claim is given up";
  EXPECT_FALSE(sailors->currentMovePathSegment.exitVehicleOnComplete);
  EXPECT_LE(Vector3::Distance(sailors->currentMovePathSegment.destination, flag->transform()->position()), 10.5f);
  EXPECT_FALSE(sailors->HasQueuedMovePathSegments());

  // The queue holds at most three legs after the first.
  std::vector<Squad::MovePathSegment> legs;
  for (int i = 0; i < 6; ++i) legs.emplace_back(Vector3(static_cast<float>(i), 0, 0));
  walkers->IssueMovePathSegmentQueue(legs);
  EXPECT_EQ(walkers->currentMovePathSegment.destination, Vector3(0, 0, 0));
  EXPECT_EQ(walkers->movePathSegmentQueue.size(), Squad::MOVE_PATH_SEGMENT_QUEUE_CAPACITY);
}

TEST_F(SquadOrders, ASquadOfSixEnteringAFourSeatVehicleSplitsOffItsLastTwo) {
  Squad* s = SquadOf(6, Vector3());
  std::vector<ActorController*> last{s->members[4].get(), s->members[5].get()};
  Vehicle* car = MakeVehicle("Car", 4);
  s->EnterVehicle(car);
  EXPECT_EQ(s->MemberCount(), 4);
  Squad* other = last[0]->GetSquad();
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, s);
  EXPECT_EQ(last[1]->GetSquad(), other);
  EXPECT_EQ(other->MemberCount(), 2);
  EXPECT_TRUE(s->IsEnteringSquadVehicle() || !s->squadVehicle) << "the squad holds no claim here";
  for (const Ref<AiActorController>& m : s->aiMembers) EXPECT_EQ(m->targetVehicle.get(), car);
  EXPECT_TRUE(s->ShouldWaitForPassengers(car));
}

// Every member sits in the vehicle only when each member's own body holds one of its seats: a body
// in another vehicle's seat, on foot, or a member whose body is gone counts as not seated, and so
// does one that got out again or was thrown out of its destroyed vehicle; one that swapped seats
// with a squad mate, or moved to a free seat, still sits in the vehicle, and one that died in its
// seat leaves the squad, its seated mates all aboard. A bot
// left outside a vehicle with a free seat stays in the squad; once others fill the vehicle the
// step splits it off, the seated one staying.
TEST_F(SquadOrders, AllSeatedInMatchesEachMembersBodyToTheVehiclesSeats) {
  enum class Third { InTheCar, InAnotherCar, OnFoot, BodyGone, GotOut, Died, VehicleDestroyed, SwappedSeats, MovedSeat };
  const struct {
    Third third;
    bool allSeated;
  } cases[] = {{Third::InTheCar, true},     {Third::InAnotherCar, false},    {Third::OnFoot, false},
               {Third::BodyGone, false},    {Third::GotOut, false},          {Third::Died, true},
               {Third::VehicleDestroyed, false}, {Third::SwappedSeats, true}, {Third::MovedSeat, true}};
  for (const auto& c : cases) {
    Squad* s = SquadOf(3, Vector3());
    Vehicle* car = MakeVehicle("Car", 4);
    Vehicle* other = MakeVehicle("Other car", 3);
    for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(Body(s, i)->EnterSeat(car->seats[i].get(), false));
    Actor* third = Body(s, 2);
    if (c.third != Third::InAnotherCar && c.third != Third::OnFoot && c.third != Third::BodyGone) {
      ASSERT_TRUE(third->EnterSeat(car->seats[2].get(), false));
    }
    switch (c.third) {
      case Third::InTheCar:
      case Third::OnFoot: break;
      case Third::InAnotherCar: ASSERT_TRUE(third->EnterSeat(other->seats[0].get(), false)); break;
      case Third::BodyGone: s->members[2]->actor.reset(); break;
      case Third::GotOut: third->LeaveSeat(false); break;
      case Third::Died: third->KillSilently(); break;
      case Third::VehicleDestroyed: car->Die(nullptr); break;
      case Third::SwappedSeats: ASSERT_TRUE(third->SwitchSeat(0, true)); break;
      case Third::MovedSeat: ASSERT_TRUE(third->SwitchSeat(3, false)); break;
    }
    ASSERT_EQ(s->MemberCount(), c.third == Third::Died ? 2 : 3) << static_cast<int>(c.third);
    EXPECT_EQ(s->AllSeatedIn(car), c.allSeated) << static_cast<int>(c.third);
    EXPECT_FALSE(s->AllSeatedIn(other)) << static_cast<int>(c.third);
    EXPECT_FALSE(s->AllSeatedIn(nullptr));
  }
  // A vehicle with a free seat, then full: a bot of no squad of these takes the last seat.
  Squad* s = SquadOf(2, Vector3());
  s->allowRequestNewOrders = false;
  Vehicle* car = MakeVehicle("Car", 2);
  s->ReceiveSquadVehicle(car);
  ASSERT_TRUE(Body(s, 0)->EnterSeat(car->seats[0].get(), false));
  ActorController* outside = s->members[1].get();
  s->UpdateSquad();
  EXPECT_EQ(s->MemberCount(), 2) << "a free seat strands nobody";
  ASSERT_TRUE(LightSoldier(0, Vector3(9, 0, 0))->EnterSeat(car->seats[1].get(), false));
  s->UpdateSquad();
  EXPECT_EQ(s->MemberCount(), 1);
  EXPECT_TRUE(s->AllSeatedIn(car));
  ASSERT_NE(outside->GetSquad(), nullptr);
  EXPECT_NE(outside->GetSquad(), s);
}

TEST_F(SquadOrders, ABurningVehicleIsLeftAfterARandomPartOfItsBurnTime) {
  Squad* s = SquadOf(2, Vector3());
  s->allowRequestNewOrders = false;
  Vehicle* car = MakeVehicle("Car", 2);
  car->burnTime = 10.0f;
  s->ReceiveSquadVehicle(car);
  for (size_t i = 0; i < 2; ++i) ASSERT_TRUE(Body(s, i)->EnterSeat(car->seats[i].get(), false));
  car->burning = true;
  s->UpdateSquad();
  ASSERT_TRUE(s->leavingBurningVehicle);
  const float wait = s->leaveBurningVehicleTimer.Remaining();
  EXPECT_GE(wait, 0.0f);
  EXPECT_LE(wait, AiActorController::PARAMETERS.LEAVE_BURNING_VEHICLE_TIME_MULTIPLIER * 10.0f);
  Step(static_cast<int>(wait * 60.0f) - 6, 1.0f / 60.0f);
  s->UpdateSquad();
  if (wait > 0.2f) {
    EXPECT_TRUE(Body(s, 0)->IsSeated()) << "still waiting";
  }
  Step(30, 1.0f / 60.0f);
  s->UpdateSquad();
  s->UpdateSquad();
  EXPECT_FALSE(Body(s, 0)->IsSeated());
  EXPECT_FALSE(Body(s, 1)->IsSeated());
  EXPECT_EQ(s->squadVehicle.get(), nullptr);
}

TEST_F(SquadOrders, ThePlayersCommands) {
  Actor* player = LightSoldier(0, Vector3(), false);
  Actor* a = LightSoldier(0, Vector3(2, 0, 0));
  Actor* b = LightSoldier(0, Vector3(4, 0, 0));
  Squad* s = Squad::Create({player->controller.get(), a->controller.get(), b->controller.get()});
  ASSERT_TRUE(s->HasPlayerLeader());
  // Enter: as many bots as there are seats free beside the ones the squad already holds.
  Vehicle* car = MakeVehicle("Car", 2);
  ASSERT_TRUE(player->EnterSeat(car->seats[0].get(), false));
  EXPECT_TRUE(s->PlayerOrderEnterVehicle(car));
  EXPECT_EQ(BotOf(a)->targetVehicle.get(), car);
  EXPECT_EQ(BotOf(b)->targetVehicle.get(), car) << "one free seat plus the player's";
  // Exit: the bots heading for it turn back, and the player's squad's claim is dropped.
  s->ReceiveSquadVehicle(car);
  s->PlayerOrderExitVehicle(car);
  EXPECT_EQ(BotOf(a)->targetVehicle.get(), nullptr);
  EXPECT_EQ(BotOf(b)->targetVehicle.get(), nullptr);
  EXPECT_EQ(s->squadVehicle.get(), nullptr);
  EXPECT_EQ(car->claimingSquad.get(), nullptr);
  // Take over: a vehicle another squad claims becomes this squad's, unless it refuses it.
  Squad* others = SquadOf(1, Vector3(30, 0, 0));
  Vehicle* truck = MakeVehicle("Truck", 4);
  others->ReceiveSquadVehicle(truck);
  truck->canBeTakenOverByPlayerSquad = false;
  s->PlayerSquadTakeOverSquadVehicle(truck);
  EXPECT_EQ(truck->claimingSquad.get(), others);
  truck->canBeTakenOverByPlayerSquad = true;
  s->PlayerSquadTakeOverSquadVehicle(truck);
  EXPECT_EQ(truck->claimingSquad.get(), s);
  EXPECT_EQ(others->squadVehicle.get(), nullptr);
}

}  // namespace
}  // namespace fp::test
