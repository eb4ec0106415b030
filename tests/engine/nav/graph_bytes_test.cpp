/*
 * Checks that navigation graphs survive being saved to bytes and loaded again, and that damaged
 * bytes or unusable scan settings raise a NavError. The fixture scans a ground, adds a point graph
 * and serialises both; its tests load those bytes, whole or damaged, into a second world. Other
 * tests load a byte stream built by hand and join two islands with one-way links. Nodes are named
 * by graph and node index, so the order in which they are added matters.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "engine/nav/nav_world.h"
#include "nav_test_world.h"

namespace fp {
namespace {

class GraphBytesTest : public ::testing::Test {
 protected:
  // The scan in BuildGround has to come first, as GetNearest needs ground nodes to answer from.
  // The ground becomes graph 0 and the links graph 1, which is why the tests can name a as {1, 0}
  // and b as {1, 1}. The bytes are taken last so that they include the tag, the penalty and the
  // connection.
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
  // Saving the loaded world again must give identical bytes, which also covers stored values that
  // no check above reads.
  EXPECT_EQ(loaded.SerializeGraphs(), bytes);
}

TEST_F(GraphBytesTest, TruncatedOrCorruptedBytesAreAnErrorAndKeepTheGraphs) {
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
    const char* message;
  };
  // The header takes 16 bytes: four of magic, then version, payload size and checksum as
  // little-endian 32-bit numbers at offsets 4, 8 and 12. So b[4] is the version's low byte, and
  // 0x7f in b[11], the size's top byte, claims at least 2,130,706,432 payload bytes. The flipped
  // byte leaves the length right, so the checksum has to catch it.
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
  // One target serves all cases, so harm done by one would also show in the next. It holds one
  // graph while the bytes describe two, which makes a partly applied load visible in GraphCount.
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

// Graph bytes written by hand: one recast graph of `count` triangles that all cover the same
// 100 m square.
std::vector<uint8_t> OverlappingTriangles(uint32_t count) {
  // The payload is built first because the header needs its size and checksum. Each triangle takes
  // 65 bytes (a flag byte, 12 floats, 4 numbers) after 15 bytes for the graph, so 40,000 of them
  // make 2,600,015.
  std::vector<uint8_t> payload;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) payload.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto f32 = [&](float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    u32(v);
  };
  u32(1);                 // graphs
  payload.push_back(0);   // recast
  u32(1);
  payload.push_back('G');
  payload.push_back(0);   // no settings
  u32(count);
  for (uint32_t i = 0; i < count; ++i) {
    payload.push_back(1 | 4);  // a walkable triangle
    for (float f : {0.0f, 0.0f, 0.0f, -50.0f, 0.0f, -50.0f, 50.0f, 0.0f, -50.0f, 0.0f, 0.0f, 50.0f}) f32(f);
    u32(0);  // tag
    u32(0);  // penalty
    u32(1);  // area
    u32(0);  // connections
  }
  // The sum covers the payload alone and wraps modulo 2^32. It is taken before the twelve zero
  // bytes go in front; those are subtracted from the size and skipped in the final copy, so they
  // never reach the result.
  uint32_t sum = 2166136261u;
  for (uint8_t b : payload) sum = (sum ^ b) * 16777619u;
  std::vector<uint8_t> bytes = {'F', 'P', 'N', 'V'};
  payload.insert(payload.begin(), 12, 0);
  for (uint32_t v : {NavWorld::SERIAL_VERSION, static_cast<uint32_t>(payload.size() - 12), sum})
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
  bytes.insert(bytes.end(), payload.begin() + 12, payload.end());
  return bytes;
}

TEST(GraphGrid, ManyTrianglesOverOneAreaCostLinearMemory) {
  // Listed in every cell it covers, each of these would fill the whole grid: 40,000 of them made
  // 1.6 GB of lists.
  NavWorld world(0);
  world.DeserializeGraphs(OverlappingTriangles(40000));
  ASSERT_EQ(world.graph(0)->NodeCount(), 40000);
  // The point lies over the triangles, which at z = -10 reach from x = -30 to 30. All of them are
  // equally near, so the position is checked and not the node.
  NavNearest n = world.GetNearest({10, 1, -10});
  ASSERT_TRUE(n);
  EXPECT_NEAR(n.position.y, 0.0f, 1e-4f);
}

TEST(RecastGraphScan, SettingsOutsideSaneRangesAreRefusedBeforeScanning) {
  struct Case {
    const char* what;
    void (*change)(RecastGraphSettings&);
    const char* message;
  };
  // Each case spoils one aspect of otherwise good settings. NaN compares false with every bound,
  // so a range check must be written to fail for it. A square of 1 km at 5 cm has 20,000 cells a
  // side, 400 million columns: it is the product that is refused.
  const Case cases[] = {
      {"tiny cell", [](RecastGraphSettings& s) { s.cellSize = 1e-30f; }, "cell size"},
      {"no cell", [](RecastGraphSettings& s) { s.cellSize = 0; }, "cell size"},
      {"1 km at 5 cm", [](RecastGraphSettings& s) { s.forcedBoundsSize = {1000, 10, 1000}; s.cellSize = 0.05f; },
       "voxel columns"},
      {"NaN size", [](RecastGraphSettings& s) { s.forcedBoundsSize.x = std::numeric_limits<float>::quiet_NaN(); },
       "bounds size x"},
      {"infinite centre", [](RecastGraphSettings& s) { s.forcedBoundsCenter.z = std::numeric_limits<float>::infinity(); },
       "bounds centre z"},
      {"negative radius", [](RecastGraphSettings& s) { s.characterRadius = -1; }, "character radius"},
      {"tiny cell height", [](RecastGraphSettings& s) { s.cellHeight = 1e-30f; }, "cell height"},
      {"huge tiles", [](RecastGraphSettings& s) { s.tileSize = 1 << 30; }, "tile size"},
      {"slope", [](RecastGraphSettings& s) { s.maxSlope = 720; }, "max slope"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NavWorld world(0);
    world.SetGeometrySource(test::GroundWithWall());
    RecastGraphSettings s = test::GroundSettings();
    c.change(s);
    world.AddRecastGraph("Infantry graph - Odd", s);
    try {
      world.Scan();
      FAIL() << "expected an error";
    } catch (const NavError& e) {
      EXPECT_NE(std::string(e.what()).find("Odd"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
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
  // Nodes a and b lie at the very points asked for, so the constraint has to keep the answers on
  // the ground graph; otherwise a could be joined to itself.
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
  // Turned back to the direction that worked before, so the error comes from the removed node and
  // not from the link being one-way.
  std::swap(r.start, r.end);
  EXPECT_TRUE(world.FindPath(r).error);
}

}  // namespace
}  // namespace fp
