/*
 * Builds small physics worlds, runs the path-finding manager over them and checks the graphs,
 * masks, logs, settings and display meshes that come out. The usual path is colliders first, then
 * boxes and relevant points, then a manager whose scan turns each box into a graph. Tests then
 * query the graphs through static manager calls or through the manager's own world. The graph
 * masks are static and filled in by the scan or by SetupGraphMasks, so they have to be read after
 * one of those has run. Two tests step the scan by hand and destroy objects between steps.
 */
#include "ai/pathfinding_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ai/avoidance_box.h"
#include "ai/pathfinding_relevant_point.h"
#include "engine/nav/seeker.h"
#include "engine/navphysics/physics_ground.h"
#include "engine/render/renderer.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "modes/spawn_point.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

// Fixture whose helpers only place objects. Nothing is turned into a graph until a test scans or
// sets up the volumes, so whatever a scan should see must exist before that call.
class PathfindingManagerTest : public EngineTest {
 protected:
  PathfindingManager* MakeManager() {
    GameObject* go = GameObject::Create("Pathfinding");
    auto* m = go->AddComponent<PathfindingManager>();
    m->pathfinder->SetThreadCount(0);
    return m;
  }
  // The transform carries the volume: position is its centre and local scale its full size. A
  // centre of 0 and a size of 100 therefore cover -50 to 50. With cells of 0.5 a character radius
  // of 1.0 is two cells wide.
  PathfindingBox* Box(const char* name, PathfindingBox::Type type, const Vector3& centre, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(centre);
    go->transform()->SetLocalScale(size);
    auto* b = go->AddComponent<PathfindingBox>();
    b->type = type;
    b->cellSize = 0.5f;
    b->characterRadius = 1.0f;
    return b;
  }
  void RelevantPoint(const Vector3& at, PathfindingRelevantPoint::Type type = PathfindingRelevantPoint::Type::Ground) {
    GameObject* go = GameObject::Create("Relevant Pathfinding Point");
    go->transform()->SetPosition(at);
    go->AddComponent<PathfindingRelevantPoint>()->type = type;
  }
  // The physics ground under an infantry box whose blocker is a second box; returns the blocker.
  PathfindingBox* GroundWithABlockerBox() {
    // The wall is a PathfindingBox in its own right as well as a blocker of the ground, so a scan
    // of this set-up ends with two graphs, not one.
    BuildPhysicsGround();
    PathfindingBox* ground = Box("Ground", PathfindingBox::Type::Infantry, {0, 0, 0}, {100, 10, 100});
    PathfindingBox* wall = Box("Wall", PathfindingBox::Type::Infantry, {0, 0, 0}, {4, 10, 40});
    ground->blockers.push_back(Ref<PathfindingBox>(wall));
    return wall;
  }
  // The physics ground with an infantry box over it, a relevant point west of the wall, scanned.
  PathfindingManager* ScannedGround() {
    // The relevant point has to be there before the scan: without one the scan leaves every node
    // unwalkable and path or nearest-node queries come back empty.
    BuildPhysicsGround();
    Box("Ground", PathfindingBox::Type::Infantry, {0, 0, 0}, {100, 10, 100});
    RelevantPoint({-30, 1, 0});
    PathfindingManager* m = MakeManager();
    m->FindAndScan();
    return m;
  }
};

TEST_F(PathfindingManagerTest, ScanBuildsNamedGraphsMasksAndPathsAroundTheWall) {
  // Declared ahead of the scan so that the messages logged during it are captured.
  LogCapture log;
  PathfindingManager* m = ScannedGround();
  NavWorld& w = *m->world();
  ASSERT_EQ(w.GraphCount(), 1);
  EXPECT_EQ(w.graph(0)->name(), "Infantry graph - Ground");
  // Masks hold one bit per graph index. The only graph has index 0, so the infantry mask is 1 << 0
  // = 1, and the car mask stays 0 for want of a car graph.
  EXPECT_EQ(PathfindingManager::infantryGraphMask, 1);
  EXPECT_EQ(PathfindingManager::carGraphMask, 0);
  EXPECT_TRUE(log.Contains("Infantry graph mask: 1"));
  // The 100 wide box at cell size 0.5 is 200 cells across. That needs two tiles of 128 per side,
  // hence 2 * 2 = 4 tiles.
  EXPECT_TRUE(log.Contains("Tile size: 128 @ tilenumber=4"));
  EXPECT_TRUE(log.Contains("Scan Complete! Took "));
  auto* box = m->graphToBox.at(0).second.get();
  EXPECT_EQ(box->gameObject()->name(), "Ground");

  PathRequest req;
  req.start = {-30, 0, 0};
  req.end = {30, 0, 0};
  req.graphMask = PathfindingManager::GetMaskFromGraphType(PathfindingBox::Type::Infantry);
  NavPath path = w.FindPath(req);
  ASSERT_FALSE(path.error) << path.errorLog;
  float farthest = 0;
  for (const Vector3& p : path.vectorPath) {
    farthest = std::max(farthest, std::fabs(p.z));
    NavNearest n = PathfindingManager::FindClosestNode(p, PathfindingBox::Type::Infantry);
    ASSERT_TRUE(n);
    // Each waypoint must lie on the mesh, not merely near it, which rules out a path that cuts
    // through the wall where there are no nodes.
    EXPECT_LT(n.distance, 0.5f);
    EXPECT_NEAR(p.y, 0, 0.5f);
  }
  // Start and end both have z = 0, so a straight path would leave this at 0. A value above 30
  // shows that the path went round an end of the wall.
  EXPECT_GT(farthest, 30);
}

// No relevant points are placed, as only the reported progress matters here and not whether the
// nodes are walkable.
TEST_F(PathfindingManagerTest, ScanProgressIsLazyAndNumbersTheGraphs) {
  BuildPhysicsGround();
  Box("A", PathfindingBox::Type::Infantry, {-25, 0, 0}, {50, 10, 100});
  Box("B", PathfindingBox::Type::Car, {25, 0, 0}, {50, 10, 100});
  PathfindingManager* m = MakeManager();
  auto seq = m->FindAndScanAsync();
  EXPECT_EQ(m->world()->GraphCount(), 0);  // nothing before the first step
  float last = 0;
  bool sawSecond = false;
  while (!seq.done()) {
    auto p = seq.Step();
    // Progress may not run backwards; the 1e-5 only forgives float rounding between two steps.
    EXPECT_GE(p.progress + 1e-5f, last);
    last = p.progress;
    if (p.description.find("Scanning graph 2 of 2") != std::string::npos) sawSecond = true;
  }
  EXPECT_TRUE(sawSecond);
  EXPECT_FLOAT_EQ(last, 1.0f);
}

// A scan runs across frames: what it made or uses may be destroyed between two of its steps.
TEST_F(PathfindingManagerTest, BlockerBoxDestroyedMidScanIsGoneAndTheScanFinishes) {
  PathfindingBox* wall = GroundWithABlockerBox();
  PathfindingManager* m = MakeManager();
  auto seq = m->FindAndScanAsync();
  bool destroyedMidScan = false;
  while (!seq.done()) {
    seq.Step();
    // The blocker object appears only once the scan has made it, so finding it tells that the scan
    // is paused while using it. The done() check keeps the destruction inside the scan, and the
    // flag keeps it to one time, since wall points to a dead object afterwards.
    if (!destroyedMidScan && !seq.done() && GameObject::Find("Pathfinding Blocker")) {
      Object::DestroyImmediate(wall->gameObject());  // takes the blocker below it along
      destroyedMidScan = true;
    }
  }
  // Without this check the test would pass even if the destruction had never happened.
  EXPECT_TRUE(destroyedMidScan) << "the scan never paused with its blocker in place";
  EXPECT_EQ(GameObject::Find("Pathfinding Blocker"), nullptr);
  // The graph of the destroyed wall box still counts: losing the box midway does not drop its
  // graph or stop the scan.
  EXPECT_EQ(m->world()->GraphCount(), 2);
}

// The test holds the sequence itself, so it outlives the manager it works on. The next step has to
// notice the loss, throw NavError and leave the sequence finished, so that a caller looping on
// done() stops.
TEST_F(PathfindingManagerTest, ManagerDestroyedMidScanEndsItWithAnError) {
  GroundWithABlockerBox();
  PathfindingManager* m = MakeManager();
  auto seq = m->FindAndScanAsync();
  seq.Step();
  seq.Step();
  // A scan that had already finished would have no further step to fail, and the throw below would
  // prove nothing.
  ASSERT_FALSE(seq.done());
  Object::DestroyImmediate(m->gameObject());
  EXPECT_THROW(seq.Step(), NavError);
  EXPECT_TRUE(seq.done());
  EXPECT_EQ(GameObject::Find("Pathfinding Blocker"), nullptr);  // the scan's own objects are gone
}

TEST_F(PathfindingManagerTest, NoRelevantPointsLeavesEveryRecastNodeUnwalkable) {
  BuildPhysicsGround();
  Box("Ground", PathfindingBox::Type::Infantry, {0, 0, 0}, {100, 10, 100});
  PathfindingManager* m = MakeManager();
  m->FindAndScan();
  int walkable = 0, total = 0;
  // A mask of -1 has all bits set and so visits the nodes of every graph.
  m->world()->ForEachNode(-1, [&](NavNodeRef, NavNode& n) {
    ++total;
    walkable += n.walkable();
  });
  // Guards the next check, which would hold trivially for a graph with no nodes.
  EXPECT_GT(total, 0);
  EXPECT_EQ(walkable, 0);
  // The query skips unwalkable nodes, so it finds nothing even though the graph has nodes near
  // this point.
  EXPECT_FALSE(PathfindingManager::FindClosestNode({0, 0, 40}, PathfindingBox::Type::Infantry));
}

// Two graphs over different ground, picked by the per-type masks: each type's nearest node comes
// from its own graph only, even next to the other graph's ground.
TEST_F(PathfindingManagerTest, TypeMasksAnswerNearestNodesFromTheirOwnGraphsOnly) {
  StaticBoxCollider({-30, -0.5f, 0}, {40, 1, 40}, 0, "infantry ground");
  // Layer 12 is in the car layer mask, 4097 = 4096 + 1, that is layers 12 and 0. The two slabs
  // span x = -50 to -10 and x = 10 to 50 with their tops at y = 0, which leaves a gap of 20
  // between them.
  StaticBoxCollider({30, -0.5f, 0}, {40, 1, 40}, 12, "road");
  Box("Foot", PathfindingBox::Type::Infantry, {0, 0, 0}, {100, 10, 100});
  Box("Road", PathfindingBox::Type::Car, {0, 0, 0}, {100, 10, 100});
  RelevantPoint({-30, 1, 0});
  RelevantPoint({30, 1, 0});
  PathfindingManager* m = MakeManager();
  m->FindAndScan();
  // The infantry box becomes graph 0 and the car box graph 1, giving 1 << 0 = 1 and 1 << 1 = 2.
  // The graph indices checked in the loop rest on the same order.
  ASSERT_EQ(PathfindingManager::infantryGraphMask, 1);
  ASSERT_EQ(PathfindingManager::carGraphMask, 2);
  NavWorld& w = *m->world();
  // The samples lie on both slabs and in the gap. At x = 40 the infantry answer is some 50 away
  // across the road, which works because the search has no distance limit.
  for (float x : {-40.0f, -10.0f, 0.0f, 10.0f, 40.0f}) {
    SCOPED_TRACE(x);
    NavNearest inf = PathfindingManager::FindClosestNode({x, 0, 5}, PathfindingBox::Type::Infantry);
    NavNearest car = PathfindingManager::FindClosestNode({x, 0, 5}, PathfindingBox::Type::Car);
    ASSERT_TRUE(inf);
    ASSERT_TRUE(car);
    EXPECT_EQ(inf.node.graph, 0);
    EXPECT_EQ(car.node.graph, 1);
    EXPECT_LT(w.Node(inf.node)->position().x, -8);  // the infantry ground ends at x = -10
  }
  // Cars also rasterise layer 0, so only far east is road alone.
  NavNearest road = PathfindingManager::FindClosestNode({40, 0, 5}, PathfindingBox::Type::Car);
  ASSERT_TRUE(road);
  EXPECT_GT(w.Node(road.node)->position().x, 8);
  // No boat box was placed, so there is no graph to search and the result is empty.
  EXPECT_FALSE(PathfindingManager::FindClosestNode({0, 0, 0}, PathfindingBox::Type::Boat));
}

// In two's complement -13 is ~12, and 12 is (1 << 2) | (1 << 3). The mask therefore allows all
// tags but 2 and 3.
TEST_F(PathfindingManagerTest, TagMaskMinus13SkipsWaterTags) {
  PathfindingManager* m = ScannedGround();
  NavWorld& w = *m->world();
  NavNearest first = PathfindingManager::FindClosestNode({-30, 0, 0}, PathfindingBox::Type::Infantry);
  ASSERT_TRUE(first);
  // Tag every node near the query as shallow water or underwater.
  w.ForEachNode(-1, [&](NavNodeRef, NavNode& n) {
    // Retagging a radius of 10 makes sure the closest node is a wet one, so the masked query has
    // to look further out and cannot pass by luck.
    if (Vector3::Distance(n.position(), {-30, 0, 0}) < 10) n.SetTag(n.position().z < 0 ? 2 : 3);
  });
  NavNearest any = PathfindingManager::FindClosestNode({-30, 0, 0}, PathfindingBox::Type::Infantry, -1);
  NavNearest dry = PathfindingManager::FindClosestNode({-30, 0, 0}, PathfindingBox::Type::Infantry, -13);
  ASSERT_TRUE(any);
  ASSERT_TRUE(dry);
  EXPECT_GE(w.Node(any.node)->tag(), 2u);
  uint32_t tag = w.Node(dry.node)->tag();
  EXPECT_TRUE(tag != 2 && tag != 3);
}

TEST_F(PathfindingManagerTest, AvoidanceBoxAddsPenaltyInsideOnlyAndIsRestored) {
  PathfindingManager* m = ScannedGround();
  NavWorld& w = *m->world();
  GameObject* go = GameObject::Create("avoid");
  go->transform()->SetPosition({-30, 0, 0});
  go->transform()->SetLocalScale({20, 10, 20});
  auto* box = go->AddComponent<AvoidanceBox>();
  box->penalty = 5000;
  GameObject* carOnly = GameObject::Create("cars only");
  carOnly->transform()->SetPosition({-30, 0, 0});
  carOnly->transform()->SetLocalScale({20, 10, 20});
  auto* other = carOnly->AddComponent<AvoidanceBox>();
  // Lies over the same ground as the first box but is limited to cars. If the type were ignored,
  // its unwalkable flag would show on the infantry nodes inside.
  other->applyToAllTypes = false;
  other->type = PathfindingBox::Type::Car;
  other->unwalkable = true;

  std::vector<uint32_t> before;
  // Penalties are matched to nodes purely by visiting order, so the graph must not be rescanned
  // before the last comparison.
  w.ForEachNode(-1, [&](NavNodeRef, NavNode& n) { before.push_back(n.penalty()); });
  // Applying adds to the present penalty and does not replace it: a node inside gains 5000 after
  // the first call and 10000 after the second.
  for (int times = 1; times <= 2; ++times) {
    m->ApplyAvoidanceBoxes();
    int inside = 0;
    size_t i = 0;
    w.ForEachNode(-1, [&](NavNodeRef, NavNode& n) {
      bool in = box->Contains(n.position());
      inside += in;
      EXPECT_EQ(n.penalty(), before[i] + (in ? 5000u * times : 0u));
      if (in) {
        EXPECT_TRUE(n.walkable());  // the car box leaves infantry graphs alone
      }
      ++i;
    });
    EXPECT_GT(inside, 0);
  }
  // One revert undoes both applications and brings back the penalties from before the first.
  m->RevertAvoidanceBoxes();
  size_t i = 0;
  w.ForEachNode(-1, [&](NavNodeRef, NavNode& n) { EXPECT_EQ(n.penalty(), before[i++]); });
}

// A local scale of 2 puts the faces at distance 1 from the centre. The comparison is strict, so
// 0.99 is inside and exactly 1.0 is outside.
TEST_F(PathfindingManagerTest, AvoidanceBoxFaceIsNotInside) {
  GameObject* go = GameObject::Create("avoid");
  go->transform()->SetLocalScale({2, 2, 2});
  auto* box = go->AddComponent<AvoidanceBox>();
  EXPECT_TRUE(box->Contains({0.99f, 0, 0}));
  EXPECT_FALSE(box->Contains({1.0f, 0, 0}));
  EXPECT_FALSE(box->Contains({0, -1.0f, 0}));
}

// Tiles per side are the box's cells divided by the tile size, rounded up, and the size doubles
// from 128 while the product is too high. The cases place the limit between 45 * 45 = 2025, which
// is accepted, and 46 * 46 = 2116, which is not. For 128 * 200 the counts run 40000, 10000, 2500,
// then 625 at size 1024. A negative scale counts by its absolute value.
TEST_F(PathfindingManagerTest, TileSizeDoublesUntilTheCountFits) {
  struct Case {
    Vector3 scale;
    float cell;
    int size;
    int tiles;
  } cases[] = {
      {{100, 10, 100}, 1, 128, 1},
      {{128 * 45, 10, 128 * 45}, 1, 128, 2025},
      {{128 * 46, 10, 128 * 46}, 1, 256, 23 * 23},
      {{-128 * 46, 10, 128 * 46}, 1, 256, 23 * 23},
      {{128 * 200, 10, 128 * 200}, 1, 1024, 25 * 25},
  };
  for (const Case& c : cases) {
    int tiles = 0;
    EXPECT_EQ(PathfindingManager::ComputeTileSize(c.scale, c.cell, tiles), c.size) << c.scale.x;
    EXPECT_EQ(tiles, c.tiles) << c.scale.x;
  }
}

TEST_F(PathfindingManagerTest, GraphSettingsPerMovementType) {
  Box("Sea", PathfindingBox::Type::Boat, {0, 0, 0}, {100, 10, 100});
  Box("Street", PathfindingBox::Type::Car, {0, 0, 0}, {100, 10, 100});
  PathfindingManager* m = MakeManager();
  // Creating the graphs and then the masks is enough to read settings and names; no scan is run.
  // Masks come second because they are derived from the graphs that exist.
  m->SetupPathfindingVolumes();
  m->SetupGraphMasks();
  NavWorld& w = *m->world();
  ASSERT_EQ(w.GraphCount(), 2);
  auto& boat = static_cast<RecastGraph&>(*w.graph(0));
  auto& car = static_cast<RecastGraph&>(*w.graph(1));
  EXPECT_EQ(boat.name(), "Boat graph - Sea");
  EXPECT_EQ(boat.settings.rasterize, NavRasterize::Meshes);
  EXPECT_FLOAT_EQ(boat.settings.maxSlope, 1);
  EXPECT_FLOAT_EQ(boat.settings.walkableClimb, 0.01f);
  // 4113 = 4096 + 16 + 1, so boats take layers 12, 4 and 0, while 4097 below leaves out layer 4
  // for cars.
  EXPECT_EQ(boat.settings.layerMask, 4113);
  EXPECT_EQ(car.settings.rasterize, NavRasterize::Colliders);
  EXPECT_EQ(car.settings.layerMask, 4097);
  EXPECT_FLOAT_EQ(car.settings.maxSlope, 35);
  EXPECT_TRUE(PathfindingManager::HasAnyBoatGraphs());
  EXPECT_EQ(PathfindingManager::GetTypeFromGraphName("Boat graph"), PathfindingBox::Type::Boat);
  EXPECT_EQ(PathfindingManager::GetTypeFromGraphName("Car graph"), PathfindingBox::Type::Car);
  // A name that is neither a boat nor a car graph counts as infantry, which is how the graph of
  // path-finding links is classed.
  EXPECT_EQ(PathfindingManager::GetTypeFromGraphName("Link graph"), PathfindingBox::Type::Infantry);
}

TEST_F(PathfindingManagerTest, EjectionNormalsAndNodesInABox) {
  PathfindingManager* m = ScannedGround();
  EXPECT_TRUE(PathfindingManager::ShouldEjectFromAircraftAtPosition({-30, 50, 0}));
  EXPECT_FALSE(PathfindingManager::ShouldEjectFromAircraftAtPosition({-30, 0.1f, 200}));
  NavNearest n = PathfindingManager::FindClosestNode({-30, 0, 0}, PathfindingBox::Type::Infantry);
  ASSERT_TRUE(n);
  EXPECT_NEAR(PathfindingManager::GetNodeNormal(*m->world()->Node(n.node)).y, 1, 1e-3f);
  GameObject* area = GameObject::Create("area");
  area->transform()->SetPosition({-30, 0, 0});
  area->transform()->SetLocalScale({10, 4, 10});
  auto nodes = m->GetGraphNodesInBoxTransform(*area->transform(), PathfindingBox::Type::Infantry);
  EXPECT_FALSE(nodes.empty());
  // The area reaches 5 from its centre along x and z, so a corner is sqrt(50), about 7.07, away.
  // Anything beyond 7.1 would lie outside it.
  for (NavNodeRef r : nodes) EXPECT_LT(Vector3::Distance(m->world()->Node(r)->position(), {-30, 0, 0}), 7.1f);
  EXPECT_TRUE(m->GetGraphNodesInBoxTransform(*area->transform(), PathfindingBox::Type::Car).empty());
}

TEST_F(PathfindingManagerTest, LandingZonesForSpawnPoints) {
  PathfindingManager* m = ScannedGround();
  GameObject* a = GameObject::Create("Open field");
  a->transform()->SetPosition({-30, 0, 0});
  auto* open = a->AddComponent<SpawnPoint>();
  GameObject* b = GameObject::Create("Custom");
  b->transform()->SetPosition({-30, 0, 20});
  auto* custom = b->AddComponent<SpawnPoint>();
  // A spawn point with a landing zone of its own gets no generated one, even though it stands on
  // usable ground.
  custom->helicopterLandingZones.push_back(Ref<Transform>(b->transform()));
  GameObject* c = GameObject::Create("Nowhere");
  c->transform()->SetPosition({-30, 0, 5000});
  auto* far = c->AddComponent<SpawnPoint>();
  LogCapture log;
  // Runs before the landing zones are generated. An area of 0xFFFFFFFF means none was found, as
  // for cars here, which have no graph.
  m->FindClosestNavmeshesToSpawnPoints();
  m->GenerateLandingZones();
  EXPECT_NE(open->closestInfantryNavmeshArea, 0xFFFFFFFFu);
  EXPECT_EQ(open->closestCarNavmeshArea, 0xFFFFFFFFu);
  ASSERT_TRUE(open->hasGeneratedLandingZone);
  EXPECT_NEAR(open->generatedLandingZone.y, 0, 0.05f);
  const Vector3& lz = open->generatedLandingZone;
  EXPECT_TRUE(std::fabs(lz.x) > 11 || std::fabs(lz.z) > 40) << "too close to the wall";
  EXPECT_FALSE(custom->hasGeneratedLandingZone);
  // The far point still finds the nearest node (no distance limit), but nothing within range.
  EXPECT_FALSE(far->hasGeneratedLandingZone);
  m->world()->ForEachNode(-1, [](NavNodeRef, NavNode& n) { n.SetWalkable(false); });
  // The flag is still set from the first run and has to be cleared for the second run's failure to
  // be visible.
  open->hasGeneratedLandingZone = false;
  m->GenerateLandingZones();
  EXPECT_FALSE(open->hasGeneratedLandingZone);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not generate helicopter landing zone: Could not find an infantry node close to spawnpoint Open field"));
}

TEST_F(PathfindingManagerTest, DisplayBuildsColouredMeshesPerTypeAndHides) {
  PathfindingManager* m = ScannedGround();
  m->world()->ForEachNode(-1, [](NavNodeRef, NavNode& n) {
    // Gives the mesh both kinds of node, so that both colours can be looked for below.
    if (n.position().x > 40) n.SetWalkable(false);
  });
  m->DisplayNavmeshes();
  ASSERT_TRUE(m->IsRenderingNavMesh());
  ASSERT_EQ(m->navmeshDisplayObjects.size(), 1u);
  GameObject* shown = m->navmeshDisplayObjects[0].get();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_EQ(shown->name(), "Infantry graph - Ground");
  EXPECT_EQ(m->displayLabel, "All Infantry navmesh graphs");
  auto* filter = shown->GetComponent<MeshFilter>();
  ASSERT_NE(filter, nullptr);
  // Each triangle node brings three vertices of its own. Sharing them between neighbours would not
  // allow one flat colour per node.
  EXPECT_EQ(filter->sharedMesh()->vertexCount(), 3 * m->world()->graph(0)->NodeCount());
  // Walkable nodes take the first area colour, unwalkable ones black.
  bool white = false, black = false;
  for (const Color& c : filter->sharedMesh()->colors()) {
    white |= c == Color::white();
    black |= c == Color(0, 0, 0, 1);
  }
  EXPECT_TRUE(white);
  EXPECT_TRUE(black);
  // Asked twice because an area without a colour must get the same answer on each lookup.
  EXPECT_EQ(m->GetAreaColor(999, PathfindingBox::Type::Infantry), Color::blue());
  EXPECT_EQ(m->GetAreaColor(999, PathfindingBox::Type::Infantry), Color::blue());
  m->displayType = PathfindingBox::Type::Car;
  // Setting displayType alone changes nothing on screen; this call applies it. The infantry object
  // is only deactivated, so shown can still be read.
  m->ShowDisplayType();
  EXPECT_FALSE(shown->activeSelf());
  m->HideNavmeshes();
  EXPECT_FALSE(m->IsRenderingNavMesh());
  EXPECT_TRUE(m->navmeshDisplayObjects.empty());
  // The list is emptied at once, but the objects are looked up only after a step, which leaves
  // room for destruction put off until then. The pointer shown must not be used from here on.
  Step(1);
  EXPECT_EQ(GameObject::Find("Infantry graph - Ground"), nullptr);
}

}  // namespace
}  // namespace fp::test
