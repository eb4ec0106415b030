#include <gtest/gtest.h>

#include "engine/nav/nav_world.h"
#include "nav_test_world.h"

namespace fp {
namespace {

class GraphBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::BuildGround(world);
    PointGraph& links = world.AddPointGraph("PointGraph (used for node links)");
    NavNodeRef a = world.AddNode(links, {-45, 0, 45});
    NavNodeRef b = world.AddNode(links, {45, 0, 45});
    world.AddConnection(a, b, 90000);
    world.Node(a)->SetTag(31);
    world.Node(world.GetNearest({-20, 0, 5}).node)->SetPenalty(1234);
    bytes = world.SerializeGraphs();
  }
  PathRequest Across() const {
    PathRequest r;
    r.start = {-20, 0, 5};
    r.end = {20, 0, 5};
    return r;
  }
  NavWorld world{0};
  std::vector<uint8_t> bytes;
};

TEST_F(GraphBytesTest, LoadedGraphsGiveTheSamePathAndNodes) {
  NavWorld loaded(0);
  loaded.DeserializeGraphs(bytes);
  ASSERT_EQ(loaded.GraphCount(), 2);
  EXPECT_EQ(loaded.graph(0)->name(), "Infantry graph - Ground");
  EXPECT_EQ(loaded.graph(0)->NodeCount(), world.graph(0)->NodeCount());
  EXPECT_EQ(loaded.Node({1, 0})->tag(), 31u);
  EXPECT_TRUE(loaded.HasConnection({1, 0}, {1, 1}));
  NavPath a = world.FindPath(Across()), b = loaded.FindPath(Across());
  ASSERT_FALSE(b.error) << b.errorLog;
  ASSERT_EQ(a.vectorPath.size(), b.vectorPath.size());
  for (size_t i = 0; i < a.vectorPath.size(); ++i) EXPECT_EQ(a.vectorPath[i], b.vectorPath[i]);
  EXPECT_EQ(a.totalCost, b.totalCost);
  EXPECT_EQ(loaded.SerializeGraphs(), bytes);
}

TEST_F(GraphBytesTest, TruncatedOrCorruptedBytesAreAnErrorAndKeepTheGraphs) {
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"empty", [](auto& b) { b.clear(); }, "truncated"},
      {"header only", [](auto& b) { b.resize(16); }, "truncated"},
      {"one byte short", [](auto& b) { b.pop_back(); }, "truncated"},
      {"half", [](auto& b) { b.resize(b.size() / 2); }, "truncated"},
      {"extra byte", [](auto& b) { b.push_back(0); }, "extra"},
      {"wrong magic", [](auto& b) { b[0] = 'X'; }, "magic"},
      {"newer version", [](auto& b) { b[4] = 99; }, "version"},
      {"flipped payload byte", [](auto& b) { b[b.size() / 2] ^= 0x40; }, "corrupted"},
      {"huge size", [](auto& b) { b[11] = 0x7f; }, "truncated"},
  };
  NavWorld target(0);
  test::BuildGround(target);
  int before = target.graph(0)->NodeCount();
  for (const Case& c : cases) {
    std::vector<uint8_t> damaged = bytes;
    c.damage(damaged);
    try {
      target.DeserializeGraphs(damaged);
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const NavError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
    ASSERT_EQ(target.GraphCount(), 1) << c.name;
    EXPECT_EQ(target.graph(0)->NodeCount(), before) << c.name;
  }
}

TEST(PointGraphs, LinksJoinSeparateGroundsAndRemovedNodesDropTheirConnections) {
  // Two islands 20 m apart; a link (like a ladder or a bridge) joins them.
  auto src = std::make_shared<NavMeshListSource>();
  src->meshes.push_back(NavMeshListSource::Box({-20, -0.5f, 0}, {20, 1, 20}));
  src->meshes.push_back(NavMeshListSource::Box({20, -0.5f, 0}, {20, 1, 20}));
  NavWorld world(0);
  world.SetGeometrySource(src);
  RecastGraphSettings s = test::GroundSettings();
  s.forcedBoundsSize = {80, 10, 40};
  world.AddRecastGraph("Infantry graph - Islands", s);
  world.Scan();
  PathRequest r;
  r.start = {-20, 0, 0};
  r.end = {20, 0, 0};
  EXPECT_TRUE(world.FindPath(r).error);

  PointGraph& links = world.AddPointGraph("PointGraph (used for node links)");
  NavNodeRef a = world.AddNode(links, {-12, 0, 0});
  NavNodeRef b = world.AddNode(links, {12, 0, 0});
  NavNearest na = world.GetNearest({-12, 0, 0}, {1}), nb = world.GetNearest({12, 0, 0}, {1});
  ASSERT_TRUE(na && nb);
  world.AddConnection(na.node, a, 1000);
  world.AddConnection(a, b, 24000);
  world.AddConnection(b, nb.node, 1000);
  NavPath oneWay = world.FindPath(r);
  ASSERT_FALSE(oneWay.error) << oneWay.errorLog;
  bool throughA = false;
  for (const Vector3& p : oneWay.vectorPath) throughA |= p == Vector3(-12, 0, 0);
  EXPECT_TRUE(throughA);
  std::swap(r.start, r.end);
  EXPECT_TRUE(world.FindPath(r).error) << "the link is one-way";

  world.RemoveNode(b);
  EXPECT_EQ(world.Node(b), nullptr);
  EXPECT_FALSE(world.HasConnection(a, b));
  std::swap(r.start, r.end);
  EXPECT_TRUE(world.FindPath(r).error);
}

}  // namespace
}  // namespace fp
