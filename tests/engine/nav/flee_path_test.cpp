#include <gtest/gtest.h>

#include "engine/nav/nav_test_world.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// Path length in metres along the vector path.
float Length(const NavPath& p) {
  float l = 0;
  for (size_t i = 1; i < p.vectorPath.size(); ++i) l += Vector3::Distance(p.vectorPath[i - 1], p.vectorPath[i]);
  return l;
}

TEST(FleePathTest, RunsAwayFromThePointAboutTheSearchLength) {
  NavWorld world;
  BuildGround(world);
  struct Case {
    Vector3 start, avoid;
    int length, spread;
  } cases[] = {
      {{-20, 0, 0}, {-10, 0, 0}, 10000, 0},   // west of the wall, danger to the east
      {{20, 0, 10}, {20, 0, 0}, 10000, 4000},  // east of the wall, danger to the south
      {{-20, 0, 0}, {-30, 0, 0}, 20000, 0},  // danger to the west, the wall in the way to the east
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start.x + c.avoid.x);
    FleeRequest r;
    r.start = c.start;
    r.avoid = c.avoid;
    r.searchLength = c.length;
    r.spread = c.spread;
    NavPath p = world.FindFleePath(r);
    ASSERT_FALSE(p.error) << p.errorLog;
    const Vector3 end = p.vectorPath.back();
    EXPECT_GT(Vector3::Distance(end, c.avoid), Vector3::Distance(c.start, c.avoid) + 0.5f * c.length / 1000.0f);
    // The search stops at the first node whose cost reaches the length (plus the spread): the
    // path is at most about a node (edges up to 20 m here) longer.
    EXPECT_GE(Length(p), 0.5f * c.length / 1000.0f);
    EXPECT_LE(Length(p), (c.length + c.spread) / 1000.0f + 25.0f);
  }
}

TEST(FleePathTest, SameSeedSamePathAndNoStartNodeIsAnError) {
  NavWorld world;
  BuildGround(world);
  FleeRequest r;
  r.start = {-20, 0, 0};
  r.avoid = {-25, 0, 5};
  r.seed = 9;
  NavPath a = world.FindFleePath(r), b = world.FindFleePath(r);
  ASSERT_FALSE(a.error);
  EXPECT_EQ(a.vectorPath, b.vectorPath);
  r.graphMask = 0;
  NavPath none = world.FindFleePath(r);
  EXPECT_TRUE(none.error);
  EXPECT_EQ(none.errorLog, "No walkable node near the start point");
}

class FleeSeekerTest : public EngineTest {};

TEST_F(FleeSeekerTest, SeekerFleePathAnswersInALaterFrame) {
  auto* pf = GameObject::Create("Pathfinding")->AddComponent<Pathfinder>();
  pf->SetThreadCount(2);
  BuildGround(pf->world());
  auto* seeker = GameObject::Create("Bot")->AddComponent<Seeker>();
  int calls = 0;
  NavPath got;
  seeker->pathCallback = [&](const NavPath& p) {
    ++calls;
    got = p;
  };
  const Vector3 start(-20, 0, 0), avoid(-20, 0, -8);
  seeker->StartFleePath(start, avoid, 10000, 4000, 1.0f);
  EXPECT_EQ(calls, 0);
  pf->world().WaitForIdle();
  Step(2);
  ASSERT_EQ(calls, 1);
  ASSERT_FALSE(got.error) << got.errorLog;
  EXPECT_GT(Vector3::Distance(got.vectorPath.back(), avoid), Vector3::Distance(start, avoid) + 5.0f);
}

// The spread of each flee request comes from the world's own count of requests: a match played
// after others in the same program (objects numbered differently) flees to the same points.
TEST_F(FleeSeekerTest, FleeSpreadsDependOnTheWorldsRequestsOnly) {
  const auto fleeEnds = [this]() {
    auto* pf = GameObject::Create("Pathfinding")->AddComponent<Pathfinder>();
    pf->SetThreadCount(0);
    BuildGround(pf->world());
    auto* seeker = GameObject::Create("Bot")->AddComponent<Seeker>();
    std::vector<Vector3> ends;
    seeker->pathCallback = [&](const NavPath& p) {
      if (!p.error && !p.vectorPath.empty()) ends.push_back(p.vectorPath.back());
    };
    for (int i = 0; i < 4; ++i) {
      seeker->StartFleePath({-20, 0, 0}, {-20, 0, -8}, 10000, 4000, 1.0f);
      Step(2);
    }
    Object::Destroy(seeker->gameObject());
    Object::Destroy(pf->gameObject());
    Step(1);
    return ends;
  };
  const std::vector<Vector3> first = fleeEnds();
  ASSERT_EQ(first.size(), 4u);
  // The spread moves the end from request to request.
  EXPECT_NE(first[0], first[1]);
  for (int i = 0; i < 50; ++i) GameObject::Create("Other");
  EXPECT_EQ(fleeEnds(), first);
}

}  // namespace
}  // namespace fp::test
