// Squads: numbering and spacing at creation, the eight formations, leadership when members
// leave, splitting, kicking and joining, the temporary-cover timers, grouping and the towed point,
// speeds, engagement and targets; and car clusters: radius, the front test, joining and leaving,
// the speed cap and the spreading bonuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "actors/actor_manager.h"
#include "ai/order.h"
#include "ai/order_manager.h"
#include "ai/squad.h"
#include "ai/squad_cluster.h"
#include "engine/runtime/time.h"
#include "modes/spawn_point.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"
#include "support/vehicle_fixture.h"
#include "vehicles/arcade_car.h"

namespace fp::test {
namespace {

constexpr float MAX_FLOAT = std::numeric_limits<float>::max();

// A soldier whose velocity the test sets.
class MovingSoldier : public Actor {
 public:
  Vector3 Velocity() const override { return velocity; }
  Vector3 velocity;
};

// A soldier whose body reports itself 10 m on from where it stands.
class OffsetSoldier : public Actor {
 public:
  Vector3 Position() const override { return cachedPosition + Vector3(10, 0, 0); }
};

class Squads : public EngineTest {
 protected:
  // Bots of team 0 at the given places, in one new squad (the first leads).
  Squad* SquadAt(const std::vector<Vector3>& places, int team = 0) {
    std::vector<ActorController*> controllers;
    for (const Vector3& p : places) {
      Actor* a = LightSoldier<MovingSoldier>(team, p);
      Place(a, p);
      controllers.push_back(a->controller.get());
    }
    return Squad::Create(controllers);
  }
  static AiActorController* Member(Squad* s, size_t i) { return s->aiMembers[i].get(); }
  static Actor* Body(Squad* s, size_t i) { return s->members[i]->actor.get(); }
  // Moves a soldier (and what the squad reads of it) to `at`, going at `velocity`.
  static void Place(Actor* a, const Vector3& at, const Vector3& velocity = Vector3()) {
    a->transform()->SetPosition(at);
    if (auto* moving = dynamic_cast<MovingSoldier*>(a)) moving->velocity = velocity;
    a->RefreshCachedValues();
  }
  static void Seat(Squad* s, Vehicle* v) {
    for (size_t i = 0; i < s->members.size(); ++i) ASSERT_TRUE(Body(s, i)->EnterSeat(v->seats[i].get(), false));
  }
};

TEST_F(Squads, CreationNumbersFromOneAndSetsSpacingLeaderAndTowedPoint) {
  // The player's spawn gives it a squad of its own; the numbering is counted from here.
  Actor* player = LightSoldier(0, Vector3(), false);
  Squad::nextSquadNumber = 1;
  int created = 0;
  const int listener = VornscriptManager::events().onSquadCreated.AddListener([&](Squad*) { ++created; });
  Squad* players = Squad::Create({player->controller.get()});
  EXPECT_EQ(players->number, 1);
  EXPECT_TRUE(players->HasPlayerLeader());
  EXPECT_EQ(players->formationSpacingSide, 3.0f);
  EXPECT_EQ(players->formationSpacingDepth, 3.0f);
  for (int n = 2; n < 22; ++n) {
    Squad* s = SquadAt({Vector3(10, 0, 0), Vector3(12, 0, 0), Vector3(14, 0, 0)}, 1);
    EXPECT_EQ(s->number, n);
    EXPECT_GE(s->formationSpacingSide, 3.0f);
    EXPECT_LE(s->formationSpacingSide, 5.0f);
    EXPECT_GE(s->formationSpacingDepth, 2.0f);
    EXPECT_LE(s->formationSpacingDepth, 4.0f);
  }
  EXPECT_EQ(created, 21);
  VornscriptManager::events().onSquadCreated.RemoveListener(listener);
  Squad* s = SquadAt({Vector3(0, 0, 20), Vector3(3, 0, 20), Vector3(6, 0, 20)});
  EXPECT_EQ(s->Leader(), s->members[0].get());
  EXPECT_EQ(s->team, 0);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Member(s, i)->squadMemberIndex, static_cast<int>(i));
    EXPECT_EQ(Member(s, i)->isSquadLeader, i == 0);
    EXPECT_EQ(Member(s, i)->GetSquad(), s);
  }
  // Identity rotation: the towed point starts 6 m behind the leader.
  EXPECT_EQ(s->draggedPosition, Vector3(0, 0, 14));
  EXPECT_TRUE(s->autoAssignNewOrders && s->allowRequestNewOrders && s->allowAutoLeaveVehicle && s->isAlert);
  Squad* late = Squad::Create({LightSoldier(0, Vector3())->controller.get()}, nullptr, nullptr, nullptr, 2.5f);
  EXPECT_FLOAT_EQ(late->startTime, Time::time() + 2.5f);
}

TEST_F(Squads, FormationSlots) {
  // Leader at the origin heading +Z (towed point behind it), side spacing 2, depth spacing 3.
  Squad* s = SquadAt({Vector3(), Vector3(50, 0, 50)});
  AiActorController* m = Member(s, 1);
  s->draggedPosition = Vector3(0, 0, -6);
  s->SetFormationSize(2.0f, 3.0f);
  using F = Squad::FormationType;
  struct Case {
    F formation;
    int index;
    Vector3 slot;
  };
  const Case cases[] = {
      {F::Wedge, 1, {-2, 0, -3}},        {F::Wedge, 2, {2, 0, -3}},         {F::Wedge, 3, {-4, 0, -6}},
      {F::Vee, 1, {-2, 0, 3}},           {F::Vee, 2, {2, 0, 3}},            {F::Line, 1, {2, 0, 0}},
      {F::Line, 2, {-2, 0, 0}},          {F::Line, 3, {4, 0, 0}},           {F::File, 2, {0, 0, -4}},
      {F::EchelonRight, 1, {1, 0, -3}},  {F::EchelonRight, 2, {-1, 0, 3}},  {F::EchelonRight, 3, {2, 0, -6}},
      {F::EchelonLeft, 1, {-1, 0, -3}},  {F::EchelonLeft, 3, {-2, 0, -6}},  {F::Diamond, 1, {-2, 0, -3}},
      {F::Diamond, 2, {2, 0, -3}},       {F::Diamond, 3, {0, 0, -6}},       {F::Diamond, 4, {-4, 0, -6}},
      {F::Diamond, 5, {4, 0, -6}},       {F::Diamond, 6, {-2, 0, -9}},      {F::Diamond, 50, {14, 0, -21}},
  };
  for (const Case& c : cases) {
    s->SetFormation(c.formation);
    m->squadMemberIndex = c.index;
    EXPECT_EQ(s->GetFollowerPosition(m), c.slot) << static_cast<int>(c.formation) << " index " << c.index;
  }
  // Custom slots cycle; the leader's index 0 wraps to the last slot.
  s->SetCustomFormation({Vector2(1, 2), Vector2(-1, -1)});
  EXPECT_EQ(s->formation, F::Custom);
  const std::pair<int, Vector3> custom[] = {{1, {2, 0, 6}}, {2, {-2, 0, -3}}, {3, {2, 0, 6}}, {0, {-2, 0, -3}}};
  for (const auto& [index, slot] : custom) {
    m->squadMemberIndex = index;
    EXPECT_EQ(s->GetFollowerPosition(m), slot) << index;
  }
  // A heading of zero length puts every follower on the leader.
  s->draggedPosition = Vector3(0, 5, 0);
  s->SetFormation(F::Wedge);
  m->squadMemberIndex = 3;
  EXPECT_EQ(s->GetFollowerPosition(m), Vector3());
  for (int i = 0; i < 50; ++i) {
    s->SetRandomFormation();
    EXPECT_NE(s->formation, F::Custom);
  }
}

TEST_F(Squads, LeadershipPassesToTheFirstRemainingMemberAndTheLastLeavingDissolves) {
  MakeRegistry();
  SpawnPoint* point = GameObject::Create("Base")->AddComponent<SpawnPoint>();
  auto order = std::make_shared<Order>(Order::OrderType::Defend, point, point, true);
  Squad* s = SquadAt({Vector3(), Vector3(2, 0, 0), Vector3(4, 0, 0)});
  s->AssignOrder(order);
  EXPECT_EQ(order->priorityModifiers.at(s), -3);
  EXPECT_EQ(ActorManager::GetSquadsOnTeam(0).size(), 1u);
  AiActorController* first = Member(s, 0);
  AiActorController* second = Member(s, 1);
  AiActorController* third = Member(s, 2);
  s->DropMember(first);
  EXPECT_EQ(s->Leader(), second);
  EXPECT_TRUE(second->isSquadLeader);
  EXPECT_FALSE(first->isSquadLeader);
  EXPECT_EQ(first->GetSquad(), nullptr);
  EXPECT_EQ(second->squadMemberIndex, 0);
  EXPECT_EQ(third->squadMemberIndex, 1);
  EXPECT_EQ(order->priorityModifiers.at(s), -2);
  s->DropMember(third);
  s->DropMember(second);
  EXPECT_TRUE(s->disbanded);
  EXPECT_EQ(second->GetSquad(), nullptr);
  EXPECT_TRUE(order->priorityModifiers.empty());
  EXPECT_TRUE(ActorManager::GetSquadsOnTeam(0).empty());
  Ref<Squad> gone(s);
  Step(1);
  EXPECT_FALSE(gone);
}

TEST_F(Squads, SplittingKickingAndJoining) {
  SpawnPoint* base = GameObject::Create("Base")->AddComponent<SpawnPoint>();
  Squad* s = Squad::Create({LightSoldier(0, Vector3())->controller.get(), LightSoldier(0, Vector3(1, 0, 0))->controller.get(),
                            LightSoldier(0, Vector3(2, 0, 0))->controller.get(), LightSoldier(0, Vector3(3, 0, 0))->controller.get()},
                           base);
  AiActorController* b = Member(s, 1);
  AiActorController* d = Member(s, 3);
  Squad* split = s->SplitSquad({b});
  ASSERT_NE(split, s);
  EXPECT_EQ(b->GetSquad(), split);
  EXPECT_TRUE(b->isSquadLeader);
  EXPECT_EQ(split->lastReachedSpawnPoint.get(), base);
  EXPECT_EQ(split->order, nullptr);
  EXPECT_FLOAT_EQ(split->startTime, Time::time() + 0.5f);
  EXPECT_EQ(s->MemberCount(), 3);
  EXPECT_EQ(d->squadMemberIndex, 2);
  EXPECT_EQ(s->KickMembersFromSquad(0), nullptr);
  Squad* kicked = s->KickMembersFromSquad(1);
  ASSERT_TRUE(kicked);
  EXPECT_EQ(kicked->Leader(), d);
  EXPECT_EQ(s->MemberCount(), 2);
  // Joining: this squad dissolves and its bots move over, after the other's members.
  std::vector<AiActorController*> moving = {Member(s, 0), Member(s, 1)};
  s->JoinSquad(split);
  EXPECT_TRUE(s->disbanded);
  ASSERT_EQ(split->MemberCount(), 3);
  EXPECT_EQ(split->Leader(), b);
  for (size_t i = 0; i < moving.size(); ++i) {
    EXPECT_EQ(moving[i]->GetSquad(), split);
    EXPECT_EQ(moving[i]->squadMemberIndex, static_cast<int>(i + 1));
    EXPECT_FALSE(moving[i]->isSquadLeader);
  }
}

TEST_F(Squads, TemporaryCoverLastsAtMostSixteenSecondsAndIsThenBannedForTwelve) {
  Squad* s = SquadAt({Vector3(), Vector3(2, 0, 0)});
  s->allowRequestNewOrders = false;
  s->UpdateSquad();
  EXPECT_FLOAT_EQ(s->temporaryCoverTimer.lifetime, 16.0f);
  EXPECT_FALSE(s->AllowTakeTemporaryCover());  // banned for 12 s from creation
  Step(121, 0.1f);
  EXPECT_TRUE(s->AllowTakeTemporaryCover());
  Member(s, 1)->temporaryCoverAction.StartLifetime(100.0f);
  s->UpdateSquad();
  EXPECT_TRUE(s->anyMemberInTemporaryCover);
  EXPECT_FLOAT_EQ(s->GetMaxTopSpeed(), 2.0f);
  Step(38, 0.1f);  // 15.9 s after the timer's last restart
  s->UpdateSquad();
  EXPECT_TRUE(s->AllowTakeTemporaryCover());
  Step(2, 0.1f);  // 16.1 s
  s->UpdateSquad();
  EXPECT_FALSE(s->AllowTakeTemporaryCover());
  Step(118, 0.1f);  // 11.8 s into the ban
  EXPECT_FALSE(s->AllowTakeTemporaryCover());
  Step(3, 0.1f);
  EXPECT_TRUE(s->AllowTakeTemporaryCover());
  // Near an attack target the timer is 6 s.
  Member(s, 1)->temporaryCoverAction.Stop();
  SpawnPoint* target = GameObject::Create("Target")->AddComponent<SpawnPoint>();
  s->AssignOrder(std::make_shared<Order>(Order::OrderType::Attack, nullptr, target, true));
  for (const auto& [at, lifetime] : {std::pair{Vector3(0, 0, 39), 6.0f}, std::pair{Vector3(0, 0, 41), 16.0f}}) {
    target->transform()->SetPosition(at);
    s->UpdateSquad();
    EXPECT_FLOAT_EQ(s->temporaryCoverTimer.lifetime, lifetime) << at.z;
  }
  // A leader under its parachute takes no temporary cover.
  Body(s, 0)->parachuteDeployed = true;
  EXPECT_FALSE(s->AllowTakeTemporaryCover());
}

TEST_F(Squads, GroupingAndTheTowedPoint) {
  struct Case {
    std::vector<Vector3> places;
    bool grouped;
    float meanFollowerDistance;
  };
  const Case cases[] = {
      {{Vector3(), Vector3(6, 0, 0)}, true, 6.0f},                         // both 3 m from the centre
      {{Vector3(), Vector3(15, 0, 0)}, false, 15.0f},                      // 7.5 m from the centre
      {{Vector3(), Vector3(14, 0, 0)}, false, 14.0f},                      // exactly 7 m: not within
      {{Vector3(), Vector3(1, 0, 0), Vector3(12, 0, 0)}, true, 6.5f},      // two within 7 m of (4.33, 0, 0)
      {{Vector3(), Vector3(2, 0, 0), Vector3(30, 0, 0)}, false, 16.0f},    // none within 7 m of (10.67, 0, 0)
      {{Vector3()}, false, 0.0f},                                          // a squad of one
  };
  for (const Case& c : cases) {
    Squad* s = SquadAt(c.places);
    s->allowRequestNewOrders = false;
    s->UpdateSquad();
    EXPECT_EQ(s->IsGroupedUp(), c.grouped) << c.places.size() << " " << c.places.back().x;
    EXPECT_FLOAT_EQ(s->meanFollowerDistance, c.meanFollowerDistance) << c.places.back().x;
  }
  // The towed point follows the leader at most 6 m behind, at the leader's height.
  Squad* s = SquadAt({Vector3()});
  s->allowRequestNewOrders = false;
  Place(Body(s, 0), Vector3(0, 0, 10));
  s->UpdateSquad();
  EXPECT_EQ(s->draggedPosition, Vector3(0, 0, 4));
  Place(Body(s, 0), Vector3(0, 5, 12));
  s->UpdateSquad();
  EXPECT_EQ(s->draggedPosition, Vector3(0, 5, 6));
  Place(Body(s, 0), Vector3(3, 5, 6));  // closer than 6 m: the point stays put
  s->UpdateSquad();
  EXPECT_EQ(s->draggedPosition, Vector3(0, 5, 6));
}

TEST(SquadGroupedUpRange, TheSquareAnswersAsTheRootedDistance) {
  // Every float within 1 of the range's square, the edges of the floats, and seeded random
  // squares of distances up to 100 m: the test on the square agrees with the rooted distance.
  const auto agrees = [](float squared) {
    return Squad::IsWithinGroupedUpRange(squared) == (std::sqrt(squared) < Squad::GROUPED_UP_RANGE);
  };
  for (float x = 48.0f; x <= 50.0f; x = std::nextafter(x, 100.0f)) ASSERT_TRUE(agrees(x)) << x;
  for (const float x : {0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
    EXPECT_TRUE(agrees(x)) << x;
  std::mt19937 random(37);
  std::uniform_real_distribution<float> distance(0.0f, 100.0f);
  for (int i = 0; i < 100000; ++i) {
    const float d = distance(random);
    ASSERT_TRUE(agrees(d * d)) << d;
  }
}

TEST_F(Squads, MembersStandWhereTheirBodiesSayPlainOrNot) {
  // Plain soldiers at 0 and 4 m, between them one standing at 2 m that reports 12 m.
  std::vector<ActorController*> controllers;
  for (Actor* a : std::vector<Actor*>{LightSoldier<Actor>(0, Vector3()), LightSoldier<OffsetSoldier>(0, Vector3(2, 0, 0)),
                                      LightSoldier<Actor>(0, Vector3(4, 0, 0))}) {
    Place(a, a->transform()->position());
    controllers.push_back(a->controller.get());
  }
  Squad* s = Squad::Create(controllers);
  s->allowRequestNewOrders = false;
  s->UpdateSquad();
  EXPECT_EQ(s->LeaderPosition(), Vector3());
  EXPECT_FLOAT_EQ(s->meanFollowerDistance, 8.0f);  // (12 + 4) / 2
  // The plain leader leaves and the offset soldier leads.
  s->DropMember(controllers[0]);
  EXPECT_EQ(s->LeaderPosition(), Vector3(12, 0, 0));
  s->UpdateSquad();
  EXPECT_FLOAT_EQ(s->meanFollowerDistance, 8.0f);
  // A member's controller that drives another body now is placed by that body.
  Actor* other = LightSoldier<OffsetSoldier>(0, Vector3(4, 0, 0));
  Place(other, Vector3(4, 0, 0));
  controllers[2]->actor = other;
  s->UpdateSquad();
  EXPECT_FLOAT_EQ(s->meanFollowerDistance, 2.0f);  // 14 - 12
}

TEST_F(Squads, LeaderMovesAsItsBodySaysPlainOrNot) {
  // A plain leader's velocity is its body's cached one, a leader whose body reports its own is
  // read from the body; a squad without leader stands still.
  Actor* plain = LightSoldier<Actor>(0, Vector3());
  plain->cachedVelocity = Vector3(1, 0, 2);
  Squad* plainLed = Squad::Create({plain->controller.get()});
  EXPECT_EQ(plainLed->LeaderVelocity(), Vector3(1, 0, 2));
  EXPECT_EQ(plainLed->LeaderVelocity(), plain->Velocity());
  Squad* moving = SquadAt({Vector3(10, 0, 0), Vector3(12, 0, 0)});
  Place(Body(moving, 0), Vector3(10, 0, 0), Vector3(0, 0, 5));
  Body(moving, 0)->cachedVelocity = Vector3(9, 9, 9);
  EXPECT_EQ(moving->LeaderVelocity(), Vector3(0, 0, 5));
  moving->MakeLeader(nullptr);
  EXPECT_EQ(moving->LeaderVelocity(), Vector3());
}

TEST_F(Squads, SpeedsAndLagging) {
  Squad* s = SquadAt({Vector3(), Vector3(20, 0, 0)});
  s->allowRequestNewOrders = false;
  EXPECT_FLOAT_EQ(s->GetMaxTopSpeed(), 5.5f);
  Member(s, 1)->MarkTakingFireFrom(Vector3::forward());
  EXPECT_FLOAT_EQ(s->GetMaxTopSpeed(), 3.2f);
  Member(s, 1)->takingFireAction.Stop();
  auto* car = MakeVehicle<ArcadeCar>("Car", 2);
  car->topSpeed = 20.0f;
  s->ReceiveSquadVehicle(car);
  EXPECT_TRUE(car->claimedBySquad);
  EXPECT_FLOAT_EQ(s->GetMaxTopSpeed(), 3.2f);  // not everyone aboard
  Seat(s, car);
  EXPECT_FLOAT_EQ(s->GetMaxTopSpeed(), 16.0f);
  EXPECT_EQ(s->GetSpeedRestriction(), MAX_FLOAT);
  // Only exactly an arcade car counts.
  class Truck : public ArcadeCar {};
  Squad* other = SquadAt({Vector3(40, 0, 0)});
  other->ReceiveSquadVehicle(MakeVehicle<Truck>("Truck", 1));
  Seat(other, other->squadVehicle.get());
  EXPECT_FLOAT_EQ(other->GetMaxTopSpeed(), 5.5f);
  // Lagging: an attack, two members or more, followers more than 15 m away on average.
  s->meanFollowerDistance = 20.0f;
  EXPECT_FALSE(s->AreFollowersLaggingBehind());
  SpawnPoint* target = GameObject::Create("Target")->AddComponent<SpawnPoint>();
  s->AssignOrder(std::make_shared<Order>(Order::OrderType::Attack, nullptr, target, true));
  EXPECT_TRUE(s->AreFollowersLaggingBehind());
  s->meanFollowerDistance = 15.0f;
  EXPECT_FALSE(s->AreFollowersLaggingBehind());
}

TEST_F(Squads, EngagementAndTargets) {
  Squad* s = SquadAt({Vector3(), Vector3(2, 0, 0)});
  Actor* alertBot = LightSoldier(1, Vector3(50, 0, 0));
  Actor* calmBot = LightSoldier(1, Vector3(60, 0, 0));
  BotOf(calmBot)->alert = false;
  Actor* slowBot = LightSoldier(1, Vector3(70, 0, 0));
  BotOf(slowBot)->slowTargetDetection = true;
  Actor* player = LightSoldier(1, Vector3(80, 0, 0), false);
  using E = Squad::EngagementType;
  struct Case {
    E engagement;
    Actor* target;
    bool may;
  };
  const Case cases[] = {
      {E::FireAtWill, calmBot, true},   {E::OnlyAlerted, alertBot, true}, {E::OnlyAlerted, calmBot, false},
      {E::OnlyAlerted, slowBot, false}, {E::OnlyAlerted, player, true},   {E::None, alertBot, false},
  };
  for (const Case& c : cases) {
    s->engagement = c.engagement;
    EXPECT_EQ(s->MayEngageTarget(c.target), c.may) << static_cast<int>(c.engagement);
  }
  s->attackTarget = calmBot;
  EXPECT_TRUE(s->MayEngageTarget(calmBot));
  // A dead attack target is let go on the next update.
  calmBot->dead = true;
  s->allowRequestNewOrders = false;
  s->UpdateSquad();
  EXPECT_FALSE(s->attackTarget);
  // The first member that has spotted someone of another team names the squad's target.
  EXPECT_EQ(s->GetTarget(), nullptr);
  Member(s, 0)->target = Body(s, 1);
  Member(s, 1)->SetTarget(alertBot);
  EXPECT_EQ(s->GetTarget(), alertBot);
  EXPECT_TRUE(s->AnyMemberHasSpottedTarget());
}

class RangedPoint : public SpawnPoint {
 public:
  float GetCaptureRange() const override { return 10.0f; }
};

TEST_F(Squads, TheLeadersMovementStepRunsTheSquadAndMarksTheAttackTargetsRange) {
  Squad* s = SquadAt({Vector3(), Vector3(2, 0, 0)});
  auto* target = GameObject::Create("Target")->AddComponent<RangedPoint>();
  s->AssignOrder(std::make_shared<Order>(Order::OrderType::Attack, nullptr, target, true));
  AiActorController* leader = Member(s, 0);
  Place(Body(s, 0), Vector3(0, 0, 40));
  // Between the capture range and twice that.
  for (const auto& [z, near] : {std::pair{25.0f, true}, std::pair{35.0f, false}, std::pair{45.0f, false}}) {
    target->transform()->SetPosition(Vector3(0, 0, z));
    leader->MovementStep();
    EXPECT_EQ(leader->nearAttackTarget, near) << z;
  }
  // The squad's update ran: the towed point followed the leader.
  EXPECT_EQ(s->draggedPosition, Vector3(0, 0, 34));
  // A follower's step does not run the squad.
  s->draggedPosition = Vector3(0, 0, 100);
  Member(s, 1)->MovementStep();
  EXPECT_EQ(s->draggedPosition, Vector3(0, 0, 100));
}

// ---- clusters

class Clusters : public Squads {
 protected:
  void SetUp() override {
    Squads::SetUp();
    MakeRegistry();
    car = MakeVehicle<ArcadeCar>("Host car", 2);
    car->topSpeed = 20.0f;
    car->avoidanceSize = Vector2(3, 4);  // coarse radius 5
    host = SquadAt({Vector3(), Vector3(1, 0, 0)});
    host->ReceiveSquadVehicle(car);
    Seat(host, car);
    Place(Body(host, 0), Vector3(), Vector3(0, 0, 8));
    host->closestEnemySpawnPointDistance = 100.0f;
    child = SquadAt({Vector3(0, 0, 10)});
    Place(Body(child, 0), Vector3(0, 0, 10), Vector3(0, 0, 5));
  }
  ArcadeCar* car = nullptr;
  Squad* host = nullptr;
  Squad* child = nullptr;
};

TEST_F(Clusters, SquadsMovingTheSameWayNearTheHostJoinAndAreHeldToTheSlowest) {
  ASSERT_TRUE(host->CanLeadCluster());
  EXPECT_FALSE(child->CanLeadCluster());
  Squad* oncoming = SquadAt({Vector3(0, 0, 5)});
  Place(Body(oncoming, 0), Vector3(0, 0, 5), Vector3(0, 0, -5));
  Squad* distant = SquadAt({Vector3(0, 0, 60)});
  Place(Body(distant, 0), Vector3(0, 0, 60), Vector3(0, 0, 5));
  // The registry drives team 0's first squad this frame.
  ActorManager::instance->UpdateSquadClusters();
  SquadCluster* cluster = host->hostCluster;
  ASSERT_TRUE(cluster);
  EXPECT_FLOAT_EQ(cluster->GetRadius(), 50.0f);  // 35 + 2 x 5 + 5 for the child
  EXPECT_EQ(child->parentCluster, cluster);
  EXPECT_EQ(oncoming->parentCluster, nullptr);
  EXPECT_EQ(distant->parentCluster, nullptr);
  // A child counts from the next update.
  EXPECT_FALSE(cluster->restrictSpeed);
  EXPECT_EQ(host->GetSpeedRestriction(), MAX_FLOAT);
  cluster->Update();
  EXPECT_TRUE(cluster->restrictSpeed);
  EXPECT_FLOAT_EQ(cluster->GetMaxAllowedSpeed(), 5.5f);  // min(0.8 x 20, 5.5)
  EXPECT_FLOAT_EQ(host->GetSpeedRestriction(), 5.5f);
  EXPECT_EQ(child->bonusSpeedInParentCluster, 0);  // b = 10 / 50 = 0.2 exactly: no bonus
  // Spreading along the host's heading: b = dot(heading, child - host) / radius.
  const std::pair<float, int> bonuses[] = {{0.6f, -1}, {0.1f, 1}, {0.0f, 0}, {-0.1f, -1}, {-0.6f, 1}, {0.3f, 0}, {-0.3f, 0}};
  for (const auto& [b, bonus] : bonuses) {
    Place(Body(child, 0), Vector3(0, 0, b * 50.0f), Vector3(0, 0, 5));
    cluster->Update();
    EXPECT_EQ(child->bonusSpeedInParentCluster, bonus) << b;
    EXPECT_FLOAT_EQ(child->GetSpeedRestriction(), 5.5f + static_cast<float>(bonus)) << b;
  }
  // Out of range: the child leaves.
  Place(Body(child, 0), Vector3(0, 0, 80), Vector3(0, 0, 5));
  cluster->Update();
  EXPECT_EQ(child->parentCluster, nullptr);
  EXPECT_EQ(child->GetSpeedRestriction(), MAX_FLOAT);
}

TEST_F(Clusters, FarFromTheFrontNothingIsRestrictedUnlessTheHostIsUnderFire) {
  SquadCluster* cluster = host->CreateHostCluster();
  cluster->Update();
  cluster->Update();
  ASSERT_TRUE(cluster->restrictSpeed);
  host->closestEnemySpawnPointDistance = 150.0f;
  cluster->Update();
  EXPECT_FALSE(cluster->restrictSpeed);
  EXPECT_EQ(cluster->GetMaxAllowedSpeed(), MAX_FLOAT);
  Member(host, 1)->MarkTakingFireFrom(Vector3::forward());
  cluster->Update();
  EXPECT_TRUE(cluster->restrictSpeed);
  EXPECT_FLOAT_EQ(cluster->GetMaxAllowedSpeed(), 5.5f);
}

TEST_F(Clusters, AHostThatCannotLeadLosesItsClusterAndItsChildrenAreFreed) {
  EXPECT_FLOAT_EQ(SquadCluster(child).GetRadius(), 35.0f);
  SquadCluster* cluster = host->CreateHostCluster();
  cluster->Update();
  ASSERT_EQ(child->parentCluster, cluster);
  Body(host, 1)->LeaveSeat(false);
  EXPECT_FALSE(host->CanLeadCluster());
  ActorManager::instance->UpdateSquadClusters();
  EXPECT_EQ(host->hostCluster, nullptr);
  EXPECT_EQ(child->parentCluster, nullptr);
  // A child that is dissolved leaves its cluster.
  ASSERT_TRUE(Body(host, 1)->EnterSeat(car->seats[1].get(), false));
  cluster = host->CreateHostCluster();
  cluster->Update();
  ASSERT_EQ(cluster->children.size(), 1u);
  child->DropMember(child->Leader());
  EXPECT_TRUE(cluster->children.empty());
}

}  // namespace
}  // namespace fp::test
