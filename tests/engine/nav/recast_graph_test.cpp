/*
 * Exercises a recast graph on a ground split by a wall: scanning, path search, nearest-node
 * queries and box updates. The fixture scans a fresh world for each test, and most path checks ask
 * for the same trip across the wall, which has to go round its north or south end. Tags, penalties
 * and walkability are then changed to push the path to the other end or to block it. The scan
 * tests build their own worlds and drive the scan step by step or into an error.
 */
#include <gtest/gtest.h>

#include <memory>

#include <cmath>

#include "engine/nav/nav_world.h"
#include "nav_test_world.h"

namespace fp {
namespace {

// Height is left out, since the mesh only approximates the surface vertically. With no node found
// the huge result fails any upper limit.
float HorizontalDistanceToWalkable(const NavWorld& world, const Vector3& p) {
  NavNearest n = world.GetNearest(p);
  if (!n) return 1e9f;
  return std::hypot(n.position.x - p.x, n.position.z - p.z);
}

// Every point of the path and of its segments (sampled every 0.25 m) lies on walkable ground,
// never inside the wall's footprint.
void ExpectOnWalkableGround(const NavWorld& world, const NavPath& path) {
  ASSERT_GE(path.vectorPath.size(), 2u);
  for (size_t i = 0; i + 1 < path.vectorPath.size(); ++i) {
    Vector3 a = path.vectorPath[i], b = path.vectorPath[i + 1];
    // At least one step, so that two equal points don't divide by zero below. The count is rounded
    // down: 1.1 m gives 4 steps of 0.275 m, with both ends sampled.
    int steps = std::max(1, static_cast<int>(Vector3::Distance(a, b) / 0.25f));
    for (int k = 0; k <= steps; ++k) {
      Vector3 p = Vector3::Lerp(a, b, static_cast<float>(k) / steps);
      EXPECT_LT(HorizontalDistanceToWalkable(world, p), 0.05f) << "off the mesh at " << p.x << "," << p.z;
      EXPECT_FALSE(std::abs(p.x) < 1.0f && std::abs(p.z) < 30.0f) << "inside the wall at " << p.x << "," << p.z;
    }
  }
}

class RecastGraphTest : public ::testing::Test {
 protected:
  void SetUp() override { test::BuildGround(world); }
  PathRequest Across() const {
    PathRequest r;
    r.start = {-20, 0, 5};
    r.end = {20, 0, 5};
    return r;
  }
  // Tags every node of the north corridor (around the wall's north end) with `tag`.
  void TagCorridor(float zCenter, uint32_t tag) {
    // The corridor is chosen by zCenter: 40 covers z from 29 to 51 and -40 the same span in the
    // south, both for x from -4 to 4. A node counts as inside by its position, not by its triangle
    // touching the box.
    GraphUpdate u;
    u.box.center = {0, 0, zCenter};
    u.box.size = {8, 10, 22};
    u.modifyTag = true;
    u.setTag = tag;
    world.UpdateGraphs(u);
  }
  // An empty path gives -1e9 here and 1e9 in MinZ, so neither can pass a check for having gone
  // round an end.
  static float MaxZ(const NavPath& p) {
    float z = -1e9f;
    for (const Vector3& v : p.vectorPath) z = std::max(z, v.z);
    return z;
  }
  static float MinZ(const NavPath& p) {
    float z = 1e9f;
    for (const Vector3& v : p.vectorPath) z = std::min(z, v.z);
    return z;
  }
  NavWorld world{0};
};

TEST_F(RecastGraphTest, NodesAreWalkableTrianglesWithAreasAndConnections) {
  NavGraph* g = world.graph(0);
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->NodeCount(), 20);
  // Areas add up in square millimetres, a million to the square metre, and need 64 bits. With a 1
  // m margin, 98 x 98 less 4 x 62 round the wall leaves about 9356 square metres.
  int64_t totalArea = 0;
  for (const NavNode& n : g->nodes()) {
    EXPECT_TRUE(n.isTriangle());
    EXPECT_TRUE(n.walkable());
    EXPECT_EQ(n.tag(), 0u);
    EXPECT_EQ(n.area(), g->nodes()[0].area()) << "the ground is one connected region";
    EXPECT_FALSE(n.connections().empty());
    totalArea += n.SurfaceArea();
  }
  // 100 x 100 minus the eroded border and the wall with its margin: between 8000 and 10000 m^2.
  EXPECT_GT(totalArea, 8000LL * 1000000);
  EXPECT_LT(totalArea, 10000LL * 1000000);
}

// Starting at z = 5, the way round the wall's margin at z = 31 is about 31.6 + 4 + 31.6 = 67.2 m,
// just under the limit of 70; the south end would take about 84.5 m.
TEST_F(RecastGraphTest, PathGoesAroundTheWallOnWalkableGround) {
  NavPath p = world.FindPath(Across());
  ASSERT_FALSE(p.error) << p.errorLog;
  EXPECT_GT(MaxZ(p), 30.0f) << "the nearer way is round the north end";
  ExpectOnWalkableGround(world, p);
  EXPECT_LT(Vector3::Distance(p.vectorPath.front(), Vector3(-20, 0, 5)), 0.25f);
  EXPECT_LT(Vector3::Distance(p.vectorPath.back(), Vector3(20, 0, 5)), 0.25f);
  float length = 0;
  for (size_t i = 0; i + 1 < p.vectorPath.size(); ++i) length += Vector3::Distance(p.vectorPath[i], p.vectorPath[i + 1]);
  EXPECT_LT(length, 70.0f) << "the funnel gives a near-shortest path";
  EXPECT_FALSE(p.path.empty());
}

TEST_F(RecastGraphTest, TagPenaltyReroutesAndNonTraversableTagBlocks) {
  TagCorridor(40, 4);
  PathRequest r = Across();
  // At 1000 per metre the southern way costs about 17,250 more, so a penalty of 30000 outweighs
  // the detour.
  r.tagPenalties[4] = 30000;
  NavPath penalised = world.FindPath(r);
  ASSERT_FALSE(penalised.error) << penalised.errorLog;
  EXPECT_LT(MinZ(penalised), -30.0f) << "the penalty sends the path round the south end";
  ExpectOnWalkableGround(world, penalised);
  for (const NavPath::Node& n : penalised.path) EXPECT_NE(n.tag, 4u);

  PathRequest blocked = Across();
  // Clears bit 4 and leaves the other tags allowed. Unlike a penalty, this forbids entry, so no
  // detour is too long and a search with no other way fails.
  blocked.traversableTags = ~(1 << 4);
  NavPath south = world.FindPath(blocked);
  ASSERT_FALSE(south.error);
  EXPECT_LT(MinZ(south), -30.0f);

  TagCorridor(-40, 4);
  NavPath none = world.FindPath(blocked);
  EXPECT_TRUE(none.error) << "both corridors carry a tag the request may not enter";
  EXPECT_FALSE(none.errorLog.empty());
}

TEST_F(RecastGraphTest, EndPointModes) {
  PathRequest r = Across();
  r.end = {20, 3, 5};  // above the ground
  r.endMode = PathEndMode::Original;
  EXPECT_EQ(world.FindPath(r).vectorPath.back(), Vector3(20, 3, 5));
  // The point is pulled down onto the mesh; x and z stay because there is ground right below. The
  // looser limit on y allows for the 0.2 m cell height.
  r.endMode = PathEndMode::ClosestOnNode;
  Vector3 clamped = world.FindPath(r).vectorPath.back();
  EXPECT_NEAR(clamped.x, 20, 1e-3);
  EXPECT_NEAR(clamped.z, 5, 1e-3);
  EXPECT_LT(std::abs(clamped.y), 0.3f);
}

TEST_F(RecastGraphTest, BoxUpdateRaisesPenaltiesAndTheUndoRestoresThem) {
  GraphUpdate u;
  u.box.center = {-20, 0, 0};
  u.box.size = {24, 10, 24};
  u.addPenalty = 10000;
  GraphUpdateUndo undo = world.UpdateGraphs(u);
  ASSERT_FALSE(undo.entries.empty());
  int inside = 0;
  // A mask of -1 has every bit set and so visits all graphs. Nodes outside the box are checked
  // too, and the undo must hold exactly one entry for each node inside.
  world.ForEachNode(-1, [&](NavNodeRef, NavNode& n) {
    bool in = u.box.Contains(n.position());
    EXPECT_EQ(n.penalty(), in ? 10000u : 0u);
    inside += in;
  });
  EXPECT_EQ(inside, static_cast<int>(undo.entries.size()));
  world.RevertGraphUpdate(undo);
  world.ForEachNode(-1, [&](NavNodeRef, NavNode& n) { EXPECT_EQ(n.penalty(), 0u); });

  // Unwalkable nodes split the areas and are skipped by nearest-node queries.
  GraphUpdate wall;
  // The strip spans x from -3 to 3 and the full depth of the ground, closing both corridors. The
  // areas must be worked out again by the update itself, as they are read straight after it.
  wall.box.center = {0, 0, 0};
  wall.box.size = {6, 10, 100.5f};
  wall.modifyWalkability = true;
  wall.setWalkability = false;
  GraphUpdateUndo w = world.UpdateGraphs(wall);
  NavNearest west = world.GetNearest({-20, 0, 0}), east = world.GetNearest({20, 0, 0});
  ASSERT_TRUE(west && east);
  EXPECT_NE(world.Node(west.node)->area(), world.Node(east.node)->area());
  EXPECT_TRUE(world.FindPath(Across()).error);
  world.RevertGraphUpdate(w);
  EXPECT_FALSE(world.FindPath(Across()).error);
}

TEST_F(RecastGraphTest, NearestNodeHonoursTagMaskAndWalkability) {
  NavNearest n = world.GetNearest({-20, 5, 0});
  ASSERT_TRUE(n);
  EXPECT_NEAR(n.position.x, -20, 1e-3);
  EXPECT_NEAR(n.position.z, 0, 1e-3);
  EXPECT_NEAR(n.distance, 5, 0.3);
  // Tag 2 (shallow water) on that node: mask -13 excludes tags 2 and 3.
  world.Node(n.node)->SetTag(2);
  NavNearestConstraint c;
  // -13 is ~12, and 12 is 4 + 8, so just bits 2 and 3 are clear.
  c.tagMask = -13;
  NavNearest other = world.GetNearest({-20, 5, 0}, c);
  ASSERT_TRUE(other);
  EXPECT_NE(other.node, n.node);
  EXPECT_NE(world.Node(other.node)->tag(), 2u);
  // Now the nearest node is ruled out by its tag and the next by walkability. Lifting walkableOnly
  // must bring back the second one, while the tag still excludes the first.
  world.Node(other.node)->SetWalkable(false);
  NavNearest third = world.GetNearest({-20, 5, 0}, c);
  EXPECT_NE(third.node, other.node);
  c.walkableOnly = false;
  EXPECT_EQ(world.GetNearest({-20, 5, 0}, c).node, other.node);
  // Far outside the graph there is still an answer (no distance limit) unless one is asked for.
  EXPECT_TRUE(world.GetNearest({500, 0, 500}));
  NavNearestConstraint near;
  near.maxDistance = 10;
  EXPECT_FALSE(world.GetNearest({500, 0, 500}, near));
}

TEST(RecastGraphMasks, TwoGraphsAnswerFromTheirOwnNodes) {
  NavWorld world(0);
  world.SetGeometrySource(test::GroundWithWall());
  RecastGraphSettings a = test::GroundSettings();
  RecastGraphSettings b = test::GroundSettings();
  b.characterRadius = 2.0f;
  world.AddRecastGraph("Infantry graph - A", a);
  world.AddRecastGraph("Car graph - B", b);
  world.Scan();
  ASSERT_GT(world.graph(0)->NodeCount(), 0);
  ASSERT_GT(world.graph(1)->NodeCount(), 0);
  for (Vector3 p : {Vector3(-20, 0, 0), Vector3(1.5f, 0, 0), Vector3(45, 1, 45), Vector3(0, 0, 31)}) {
    for (int g = 0; g < 2; ++g) {
      NavNearestConstraint c;
      c.graphMask = 1 << g;
      NavNearest n = world.GetNearest(p, c);
      ASSERT_TRUE(n);
      EXPECT_EQ(n.node.graph, g);
    }
  }
  // Near the wall the wider character's graph keeps its distance.
  NavNearestConstraint cb;
  // Mask 2 is bit 1, the second graph. The wall's face is at x = 1 and this character's radius is
  // 2, so its mesh begins near x = 3; the first graph would answer near x = 2.
  cb.graphMask = 2;
  EXPECT_GT(world.GetNearest({1.5f, 0, 0}, cb).position.x, 2.9f);
}

TEST(RecastGraphScan, AScanThatOutlivesItsWorldEndsWithAnErrorAndTouchesNothing) {
  auto world = std::make_unique<NavWorld>(0);
  world->SetGeometrySource(test::GroundWithWall());
  world->AddRecastGraph("Infantry graph - Ground", test::GroundSettings());
  NavScan scan = world->ScanAsync(0);
  // One step puts the scan under way, and it must not be finished yet, or destroying the world
  // would test nothing. The failing step also has to mark the scan done, so that a loop on done()
  // ends.
  scan.Step();
  ASSERT_FALSE(scan.done());
  world.reset();
  EXPECT_THROW(scan.Step(), NavError);
  EXPECT_TRUE(scan.done());
}  // the scan goes last, after its world

TEST(RecastGraphScan, StepsReportProgressAndRotatedBoxesBuildInTheirOwnFrame) {
  NavWorld world(0);
  world.SetGeometrySource(test::GroundWithWall());
  RecastGraphSettings s = test::GroundSettings();
  s.forcedBoundsSize = {40, 10, 20};
  s.forcedBoundsCenter = {-20, 0, -20};
  s.rotation = {0, 45, 0};
  world.AddRecastGraph("Infantry graph - Rotated", s);
  NavScan scan = world.ScanAsync(0);
  EXPECT_TRUE(world.isScanning());
  // Starts below any real progress so that a first report of 0 passes.
  float last = -1;
  int steps = 0;
  while (!scan.done()) {
    NavProgress p = scan.Step();
    EXPECT_GE(p.progress, last);
    if (!scan.done()) {
      EXPECT_NE(p.description.find("Scanning graph 1 of 1"), std::string::npos) << p.description;
    }
    last = p.progress;
    ++steps;
  }
  EXPECT_FLOAT_EQ(last, 1.0f);
  EXPECT_GT(steps, 3);
  EXPECT_FALSE(world.isScanning());
  // Every node lies inside the rotated box (in its own frame).
  NavBox box{s.forcedBoundsCenter, Quaternion::Euler(s.rotation), s.forcedBoundsSize + Vector3(0.1f, 0.1f, 0.1f)};
  ASSERT_GT(world.graph(0)->NodeCount(), 0);
  // Nodes built without the rotation would fall outside the box: one 19 m along x from the centre
  // is 13.4 m off the long axis, past the half width of 10.
  float maxAlongDiagonal = 0;
  for (const NavNode& n : world.graph(0)->nodes()) {
    EXPECT_TRUE(box.Contains(n.position()));
    maxAlongDiagonal = std::max(maxAlongDiagonal, std::abs(n.position().x - s.forcedBoundsCenter.x));
  }
  EXPECT_GT(maxAlongDiagonal, 10.0f) << "the 40 m side runs diagonally";
}

TEST(RecastGraphScan, AFailingBuildIsAnErrorThatNamesTheGraph) {
  NavWorld world(0);
  world.SetGeometrySource(test::GroundWithWall());
  RecastGraphSettings s = test::GroundSettings();
  s.cellSize = 0;
  world.AddRecastGraph("Infantry graph - Broken", s);
  try {
    world.Scan();
    FAIL() << "expected an error";
  } catch (const NavError& e) {
    EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos);
  }
  // The error must also end the scanning state, or the world would seem busy for good.
  EXPECT_FALSE(world.isScanning());
}

}  // namespace
}  // namespace fp
