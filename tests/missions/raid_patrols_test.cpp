// Patrol routes (slope tags, samples, the scenario filter, thinning, the hull and the loop), the
// generator's wait for every search, and a patrol's investigate, engage and warning states.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "ai/squad.h"
#include "missions/raid/convex_hull.h"
#include "missions/raid/raid_patrol.h"
#include "missions/raid/raid_patrol_generator.h"
#include "raid_fixture.h"

namespace fp {
namespace {

using Gen = SpecOpsPatrolGenerator;
using Type = PathfindingBox::Type;

TEST(PatrolRoutes, SlopesAreTaggedForTheDefendingTeam) {
  EXPECT_EQ(Gen::SlopeTag(1), 5u);
  EXPECT_EQ(Gen::SlopeTag(0), 4u);
  struct Case { float normalY; std::vector<float> dots; bool rough; };
  const Case cases[] = {
      {0.97f, {}, false},                  // steep enough only below 0.97
      {0.96f, {}, true},                   // n = 0 < 2
      {0.96f, {0.99f}, true},              // n = 1 < 2
      {0.96f, {0.99f, 0.98f}, false},      // m = 2
      {0.96f, {0.99f, 0.5f}, false},       // m = 1 = n - 1
      {0.96f, {0.99f, 0.5f, 0.5f}, true},  // m = 1 < 2
      {0.5f, {0.979f, 0.99f, 0.99f}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Gen::IsRoughSlope(c.normalY, c.dots), c.rough) << c.normalY << " " << c.dots.size();
}

TEST(PatrolRoutes, TwoSamplesAtThirtyAndSeventyPercentOfPathsLongerThanTenPoints) {
  EXPECT_TRUE(Gen::SampleIndices(10, 0.0f, 0.0f).empty());
  EXPECT_EQ(Gen::SampleIndices(11, 0.0f, 0.0f), (std::vector<int>{3, 7}));
  EXPECT_EQ(Gen::SampleIndices(20, 0.0f, 0.0f), (std::vector<int>{6, 14}));
  EXPECT_EQ(Gen::SampleIndices(20, -0.2f, 0.2f), (std::vector<int>{2, 18}));
  EXPECT_EQ(Gen::SampleIndices(11, 0.1f, -0.1f), (std::vector<int>{4, 6}));  // 4.4 and 6.6
}

TEST(PatrolRoutes, OneSearchPerSpawnPointPair) {
  EXPECT_TRUE(Gen::SpawnPointPairs(1).empty());
  EXPECT_EQ(Gen::SpawnPointPairs(4), (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}}));
}

TEST(PatrolRoutes, SamplesFartherThan300MetresFromEveryScenarioAreDropped) {
  const std::vector<Vector3> kept =
      Gen::KeepNearScenarios({{0, 0, 300}, {0, 0, 301}, {1000, 0, 1200}, {-5, 0, 0}}, {{0, 0, 0}, {1000, 0, 1000}});
  EXPECT_EQ(kept, (std::vector<Vector3>{{0, 0, 300}, {1000, 0, 1200}, {-5, 0, 0}}));
  EXPECT_TRUE(Gen::KeepNearScenarios({{0, 0, 0}}, {}).empty());
}

std::vector<Vector3> Line(int n, float spacing) {
  std::vector<Vector3> out;
  for (int i = 0; i < n; ++i) out.emplace_back(spacing * static_cast<float>(i) * static_cast<float>(i + 1), 0.0f, 0.0f);
  return out;
}

TEST(PatrolRoutes, ThinningKeepsAThirdAndAtLeastFour) {
  EXPECT_EQ(Gen::Thin(Line(4, 10), Type::Infantry).size(), 4u);
  EXPECT_EQ(Gen::Thin(Line(12, 10), Type::Infantry).size(), 4u);
  EXPECT_EQ(Gen::Thin(Line(15, 10), Type::Car).size(), 5u);
  EXPECT_EQ(Gen::Thin(Line(3, 10), Type::Boat).size(), 3u);
}

TEST(PatrolRoutes, ThinningDropsFromTheClosestPairByTheCentroid) {
  // Five points: the closest pair is (0,0,0) and (1,0,0); the centroid lies near x = 60.
  const std::vector<Vector3> s = {{0, 0, 0}, {1, 0, 0}, {100, 0, 0}, {100, 0, 100}, {100, 0, -100}};
  // Infantry drops the one farther from the centroid, cars and boats the nearer one.
  const std::vector<Vector3> infantry = Gen::Thin(s, Type::Infantry);
  ASSERT_EQ(infantry.size(), 4u);
  EXPECT_EQ(infantry.front(), Vector3(1, 0, 0));
  const std::vector<Vector3> car = Gen::Thin(s, Type::Car);
  ASSERT_EQ(car.size(), 4u);
  EXPECT_EQ(car.front(), Vector3(0, 0, 0));
}

TEST(PatrolRoutes, GiftWrappingHullFromTheLeftmostPoint) {
  const std::vector<Vector3> square = {{10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 0}, {5, 0, 5}};
  const std::vector<int> hull = ConvexHull::ComputeXZ(square);
  ASSERT_EQ(hull.size(), 4u);
  EXPECT_EQ(hull.front(), 2);  // the first point with the smallest x
  EXPECT_EQ(std::count(hull.begin(), hull.end(), 4), 0);
  // A collinear point listed after the corners stays off the hull.
  const std::vector<Vector3> withEdgePoint = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}, {0, 0, 5}};
  const std::vector<int> h2 = ConvexHull::ComputeXZ(withEdgePoint);
  EXPECT_EQ(h2.size(), 4u);
  EXPECT_EQ(std::count(h2.begin(), h2.end(), 4), 0);
  EXPECT_EQ(ConvexHull::ccw({0, 0}, {1, 0}, {2, 0}), 1);
  EXPECT_EQ(ConvexHull::ccw({0, 0}, {1, 0}, {1, -1}), -1);
  // The XY projection reads y instead of z.
  EXPECT_EQ(ConvexHull::ComputeXY({{0, 0, 0}, {1, 1, 0}, {1, -1, 0}}).size(), 3u);
}

TEST(PatrolRoutes, AHullOfMoreThan101PointsYieldsNothing) {
  std::vector<Vector3> circle;
  for (int i = 0; i < 150; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 150.0f;
    circle.emplace_back(std::cos(a) * 500.0f, 0.0f, std::sin(a) * 500.0f);
  }
  EXPECT_TRUE(ConvexHull::ComputeXZ(circle).empty());
  circle.resize(101);
  // 101 points on an arc close within 101.
  EXPECT_EQ(ConvexHull::ComputeXZ(circle).size(), 101u);
}

TEST(PatrolRoutes, PointsOffTheHullAreInsertedAfterTheNearestEdgesStart) {
  const std::vector<Vector3> s = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}, {50, 0, 95}, {50, 0, 5}};
  const std::vector<Vector3> loop = Gen::OrderLoop(s);
  ASSERT_EQ(loop.size(), 6u);
  // Each inner point sits between the two corners of the edge it is nearest to.
  for (size_t i = 0; i < loop.size(); ++i) {
    if (loop[i].x != 50.0f) continue;
    const Vector3& before = loop[(i + loop.size() - 1) % loop.size()];
    const Vector3& after = loop[(i + 1) % loop.size()];
    EXPECT_EQ(before.z, after.z);
    EXPECT_NEAR(std::abs(before.z - loop[i].z), 5.0f, 1e-4f);
  }
}

TEST(PatrolRoutes, ThePatrolStartsAtTheWaypointFarthestFromTheInsertion) {
  const std::vector<Vector3> w = {{0, 0, 0}, {100, 0, 0}, {300, 0, 0}, {300, 0, 0}, {50, 0, 0}};
  EXPECT_EQ(SpecOpsPatrol::RotateToStartFarthest(w, Vector3()),
            (std::vector<Vector3>{{300, 0, 0}, {300, 0, 0}, {50, 0, 0}, {0, 0, 0}, {100, 0, 0}}));
  EXPECT_STREQ(SpecOpsPatrol::ObjectiveText(Type::Infantry), "Neutralize Infantry Patrol");
  EXPECT_STREQ(SpecOpsPatrol::ObjectiveText(Type::Car), "Neutralize Vehicle Patrol");
  EXPECT_STREQ(SpecOpsPatrol::ObjectiveText(Type::Boat), "Neutralize Boat Patrol");
}

class PatrolTest : public test::SpecOpsTest {
 protected:
  // A generator whose searches wait here until the test finishes them.
  struct Search {
    Type type;
    std::function<void(bool, std::vector<Vector3>)> done;
  };
  std::vector<Search> searches;
  std::unique_ptr<Gen> FakeGenerator() {
    return std::make_unique<Gen>(mode, [this](const Vector3&, const Vector3&, Type type,
                                              std::function<void(bool, std::vector<Vector3>)> done) {
      searches.push_back({type, std::move(done)});
    });
  }
  static std::vector<Vector3> Path(const Vector3& from, const Vector3& to, int n) {
    std::vector<Vector3> out;
    for (int i = 0; i < n; ++i) out.push_back(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n - 1)));
    return out;
  }
};

TEST_F(PatrolTest, RoutesAreBuiltOnlyWhenEverySearchOfEveryTypeFinished) {
  params().gameLength = 1;
  AddPoint("Alpha", 1, Vector3(0, 0, 0));
  AddPoint("Bravo", 1, Vector3(200, 0, 0));
  AddPoint("Charlie", 1, Vector3(0, 0, 200));
  test::LightSoldier(0, Vector3(), false);
  mode->startPatrolGenerator = [](Gen&) {};  // no navigation here
  mode->StartGame();
  ASSERT_FALSE(mode->activeScenarios.empty());
  std::unique_ptr<Gen> gen = FakeGenerator();
  gen->StartSearch(Vector3(0, 0, 0), Vector3(200, 0, 0), Type::Infantry);
  gen->StartSearch(Vector3(200, 0, 0), Vector3(0, 0, 200), Type::Infantry);
  gen->StartSearch(Vector3(0, 0, 0), Vector3(0, 0, 200), Type::Car);
  EXPECT_EQ(gen->Pending(Type::Infantry), 2);
  EXPECT_EQ(gen->Pending(Type::Car), 1);
  searches[0].done(false, Path(Vector3(0, 0, 0), Vector3(200, 0, 0), 40));
  searches[2].done(false, Path(Vector3(0, 0, 0), Vector3(0, 0, 200), 40));
  gen->DeliverFinishedSearches();
  EXPECT_EQ(gen->Pending(Type::Infantry), 1);
  EXPECT_FALSE(gen->RoutesBuilt());
  EXPECT_TRUE(mode->ownedPatrols.empty());
  // A failed search gives no samples but still counts as finished; it may finish on any thread.
  std::thread worker([&] { searches[1].done(true, {}); });
  worker.join();
  gen->DeliverFinishedSearches();
  EXPECT_TRUE(gen->RoutesBuilt());
  EXPECT_EQ(gen->samples[Type::Infantry].size(), 2u);
  EXPECT_EQ(gen->samples[Type::Car].size(), 2u);
  // Length 1: one infantry patrol per route, and car patrols are allowed.
  ASSERT_EQ(mode->ownedPatrols.size(), 2u);
  EXPECT_EQ(mode->ownedPatrols[0]->type, Type::Infantry);
  EXPECT_EQ(mode->ownedPatrols[1]->type, Type::Car);
  EXPECT_EQ(mode->ownedPatrols[0]->patrolOrder->type, Order::OrderType::PatrolWaypoints);
  EXPECT_EQ(mode->ownedPatrols[0]->waypoints.size(), 2u);
  // Spawned a frame later.
  EXPECT_TRUE(mode->activePatrols.empty());
  Step(2);
  EXPECT_EQ(mode->activePatrols.size(), 2u);
  ASSERT_TRUE(mode->ownedPatrols[0]->squad);
  EXPECT_EQ(mode->ownedPatrols[0]->squad->MemberCount(), SpecOpsPatrol::SQUAD_SIZE);
  EXPECT_FALSE(mode->ownedPatrols[0]->squad->isAlert);
}

TEST_F(PatrolTest, APatrolInvestigatesFlaresUntilItEngagesAndWarnsOncePerApproach) {
  AddPoint("Alpha", 1, Vector3(0, 0, 0));
  SpecOpsPatrol patrol(Type::Infantry, {{0, 0, 0}, {50, 0, 0}, {50, 0, 50}}, mode);
  patrol.Spawn();
  ASSERT_TRUE(patrol.squad);
  Squad* s = patrol.squad.get();
  EXPECT_EQ(s->order, patrol.patrolOrder);
  patrol.InvestigateFlare(ActorManager::instance->spawnPoints.front().get());
  EXPECT_EQ(s->order, patrol.investigateOrder);
  EXPECT_EQ(patrol.investigateOrder->type, Order::OrderType::Move);
  EXPECT_TRUE(s->isAlert);
  EXPECT_FALSE(patrol.waitingAtInvestigation);
  // Engaging: flares are ignored from then on.
  patrol.isEngaging = true;
  const OrderPtr before = patrol.investigateOrder;
  patrol.InvestigateFlare(ActorManager::instance->spawnPoints.front().get());
  EXPECT_EQ(patrol.investigateOrder, before);

  // Warnings: within 140 m once per approach, never again within 120 s.
  EXPECT_TRUE(patrol.CheckWarning(139.0f));
  EXPECT_FALSE(patrol.CheckWarning(100.0f));
  Wait(121.0f);
  EXPECT_FALSE(patrol.CheckWarning(100.0f));  // still near since the last check
  EXPECT_FALSE(patrol.CheckWarning(150.0f));
  EXPECT_TRUE(patrol.CheckWarning(139.9f));
  EXPECT_FALSE(patrol.CheckWarning(200.0f));  // cooling down: not even read
  EXPECT_FALSE(patrol.CheckWarning(100.0f));
  Wait(121.0f);
  EXPECT_FALSE(patrol.CheckWarning(100.0f));  // near at the last read check
}

TEST_F(PatrolTest, AnInvestigatingPatrolWaitsTenSecondsThenPatrolsUnalert) {
  AddPoint("Alpha", 1, Vector3(0, 0, 0));
  SpecOpsPatrol patrol(Type::Infantry, {{0, 0, 0}, {50, 0, 0}}, mode);
  patrol.Spawn();
  Squad* s = patrol.squad.get();
  ASSERT_NE(s, nullptr);
  patrol.InvestigateFlare(ActorManager::instance->spawnPoints.front().get());
  // The point is where the squad stands: the order is done at once.
  patrol.investigateOrder->SetOverrideTargetPosition(s->LeaderPosition());
  Step();
  patrol.Update();
  ASSERT_TRUE(patrol.waitingAtInvestigation);
  for (int i = 0; i < 95; ++i) {
    Wait(0.1f);
    patrol.Update();
  }
  EXPECT_EQ(s->order, patrol.investigateOrder);
  for (int i = 0; i < 10; ++i) {
    Wait(0.1f);
    patrol.Update();
  }
  EXPECT_EQ(s->order, patrol.patrolOrder);
  EXPECT_FALSE(s->isAlert);
}

}  // namespace
}  // namespace fp
