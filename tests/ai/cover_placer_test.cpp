#include "ai/cover_placer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ai/cover_point.h"
#include "ai/pathfinding_manager.h"
#include "ai/pathfinding_relevant_point.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "modes/turret_spawner.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

class CoverPlacerTest : public EngineTest {
 protected:
  PathfindingManager* manager = nullptr;
  CoverPlacer* placer = nullptr;

  // A 40 m x 40 m ground (top at y = 0) under an infantry box, with a relevant point on it.
  void Ground() {
    StaticBoxCollider({0, -0.5f, 0}, {40, 1, 40}, 0, "ground");
    GameObject* go = GameObject::Create("Level");
    go->transform()->SetLocalScale({40, 10, 40});
    auto* box = go->AddComponent<PathfindingBox>();
    box->cellSize = 0.2f;
    box->characterRadius = 0.5f;
    GameObject* rp = GameObject::Create("Relevant Pathfinding Point");
    rp->transform()->SetPosition({-15, 1, -15});
    rp->AddComponent<PathfindingRelevantPoint>();
  }
  void ScanAndPlace() {
    GameObject* go = GameObject::Create("Pathfinding");
    manager = go->AddComponent<PathfindingManager>();
    manager->pathfinder->SetThreadCount(0);
    placer = go->AddComponent<CoverPlacer>();
    manager->FindAndScan();
    placer->Generate();
  }
  std::vector<CoverPoint*> Points() const {
    std::vector<CoverPoint*> out;
    for (const auto& r : placer->placedCoverPoints)
      if (r) out.push_back(r.get());
    return out;
  }
  static int Count(const std::vector<CoverPoint*>& points, CoverPoint::Type t) {
    return static_cast<int>(std::count_if(points.begin(), points.end(), [&](CoverPoint* p) { return p->type == t; }));
  }
};

// The point of a box collider's volume nearest to p (an axis-aligned box).
Vector3 NearestOnBox(const Vector3& centre, const Vector3& size, const Vector3& p) {
  Vector3 h = size * 0.5f;
  return Vector3(std::clamp(p.x, centre.x - h.x, centre.x + h.x), std::clamp(p.y, centre.y - h.y, centre.y + h.y),
                 std::clamp(p.z, centre.z - h.z, centre.z + h.z));
}

TEST_F(CoverPlacerTest, LowWallGivesCrouchPointsFacingIt) {
  Ground();
  // A low wall along x, 1 m high: the chest-height ray hits it, the eye-height probe passes over.
  const Vector3 centre(0, 0.5f, 0), size(8, 1, 0.6f);
  StaticBoxCollider(centre, size, 0, "low wall");
  ScanAndPlace();
  auto points = Points();
  ASSERT_GE(points.size(), 10u);
  std::vector<float> north;
  for (CoverPoint* p : points) {
    Vector3 at = p->transform()->position();
    EXPECT_EQ(p->type, CoverPoint::Type::Crouch);
    EXPECT_EQ(p->gameObject()->name(), "Cover Point");
    EXPECT_EQ(p->transform()->parent(), placer->transform());
    EXPECT_NEAR(at.y, 0, 0.05f);
    // Moved to half a metre from the wall, facing it.
    Vector3 wall = NearestOnBox(centre, size, at);
    EXPECT_NEAR(Vector3::Distance(Vector3(wall.x, 0, wall.z), at), 0.5f, 0.05f) << at.x << " " << at.z;
    EXPECT_TRUE(p->CoversPoint(wall));
    if (p->transform()->forward().z < -0.99f) north.push_back(at.x);
  }
  // Along one edge a placed point makes the placer skip on a metre.
  std::sort(north.begin(), north.end());
  ASSERT_GE(north.size(), 5u);
  for (size_t i = 1; i < north.size(); ++i) EXPECT_GE(north[i] - north[i - 1], 1.0f);
}

TEST_F(CoverPlacerTest, TallWallGivesLeanPointsAtItsEndsOnly) {
  Ground();
  StaticBoxCollider({0, 1.5f, 0}, {6, 3, 0.6f}, 0, "tall wall");
  ScanAndPlace();
  auto points = Points();
  EXPECT_EQ(Count(points, CoverPoint::Type::Crouch), 0);
  EXPECT_GT(Count(points, CoverPoint::Type::LeanRight), 0);
  EXPECT_GT(Count(points, CoverPoint::Type::LeanLeft), 0);
  // Leaning out needs free space beside the eye: only near the wall's ends (x = -3 and 3).
  for (CoverPoint* p : points) EXPECT_NEAR(std::fabs(p->transform()->position().x), 3.0f, 0.6f);
}

TEST_F(CoverPlacerTest, RayOriginsPerType) {
  const Vector3 at(1, 2, 3), fwd(0, 0, 1);
  EXPECT_EQ(CoverPlacer::RayOriginForType(CoverPoint::Type::Crouch, at, fwd), Vector3(1, 3.5f, 3));
  EXPECT_EQ(CoverPlacer::RayOriginForType(CoverPoint::Type::LeanRight, at, fwd), Vector3(1.3f, 3.5f, 3));
  EXPECT_EQ(CoverPlacer::RayOriginForType(CoverPoint::Type::LeanLeft, at, fwd), Vector3(0.7f, 3.5f, 3));
}

TEST_F(CoverPlacerTest, TestCoverFailsWhenBothLeanEyesAreBlocked) {
  // A wide tall wall: a point in its middle has no way to lean out.
  StaticBoxCollider({0, 1.5f, 2}, {10, 3, 0.5f}, 0, "wall");
  StaticBoxCollider({0, -0.5f, 0}, {20, 1, 20}, 0, "ground");
  GameObject* go = GameObject::Create("placer");
  auto* p = go->AddComponent<CoverPlacer>();
  EXPECT_FALSE(p->TestCover({0, 0, 0}, {0, 0, 1}, 4).success);
  auto low = p->TestCover({5.2f, 0, 0}, {0, 0, 1}, 4);  // the low ray misses, one side ray would hit
  EXPECT_FALSE(low.success);
  auto edge = p->TestCover({4.85f, 0, 0}, {0, 0, 1}, 4);
  ASSERT_TRUE(edge.success);
  EXPECT_EQ(edge.type, CoverPoint::Type::LeanRight);
  EXPECT_NEAR(edge.normal.z, -1, 1e-3f);
  auto left = p->TestCover({-4.85f, 0, 0}, {0, 0, 1}, 4);
  ASSERT_TRUE(left.success);
  EXPECT_EQ(left.type, CoverPoint::Type::LeanLeft);
  // Below the water height nothing is cover.
  p->waterHeight = 0.5f;
  EXPECT_FALSE(p->TestCover({4.85f, 0, 0}, {0, 0, 1}, 4).success);
}

CoverPoint* MakePoint(const Vector3& at, const Vector3& forward, CoverPlacer* placer) {
  GameObject* go = GameObject::Create("Cover Point");
  go->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(forward));
  auto* c = go->AddComponent<CoverPoint>();
  placer->placedCoverPoints.emplace_back(c);
  return c;
}

TEST_F(CoverPlacerTest, PruningKeepsTheLaterOfClosePointsAndClearsTurrets) {
  GameObject* go = GameObject::Create("placer");
  auto* p = go->AddComponent<CoverPlacer>();
  CoverPoint* first = MakePoint({0, 0, 0}, {0, 0, 1}, p);
  CoverPoint* second = MakePoint({0.5f, 0, 0}, {0, 0, 1}, p);
  CoverPoint* facingAway = MakePoint({0.3f, 0, 0.3f}, {0, 0, -1}, p);  // near, but another direction
  CoverPoint* apart = MakePoint({0.8f, 0, 5}, {0, 0, 1}, p);           // same way, 0.8 m from nothing
  CoverPoint* nearTurret = MakePoint({10, 0, 11.9f}, {1, 0, 0}, p);
  CoverPoint* pastTurret = MakePoint({10, 0, 12.1f + 0.01f}, {-1, 0, 0}, p);
  GameObject* t = GameObject::Create("turret");
  t->transform()->SetPosition({10, 0, 10});
  t->AddComponent<TurretSpawner>();
  Ref<CoverPoint> firstRef(first), nearRef(nearTurret);
  p->PruneCoverPoints();
  EXPECT_FALSE(firstRef);
  EXPECT_FALSE(nearRef);
  std::vector<CoverPoint*> left;
  for (auto& r : p->placedCoverPoints) left.push_back(r.get());
  EXPECT_EQ(left, (std::vector<CoverPoint*>{second, facingAway, apart, pastTurret}));
}

TEST_F(CoverPlacerTest, CoverageCountsVisibleSamplesCapsAt255AndHalvesWithoutRoof) {
  GameObject* go = GameObject::Create("placer");
  auto* p = go->AddComponent<CoverPlacer>();
  CoverPoint* open = MakePoint({0, 0, 0}, {0, 0, 1}, p);
  CoverPoint* roofed = MakePoint({50, 0, 0}, {0, 0, 1}, p);
  CoverPoint* few = MakePoint({100, 0, 0}, {0, 0, 1}, p);
  CoverPoint* blind = MakePoint({150, 0, 0}, {0, 0, 1}, p);
  StaticBoxCollider({50, 4.5f, 0}, {3, 1, 3}, 0, "roof");
  StaticBoxCollider({150, 1.5f, 3}, {6, 3, 0.5f}, 0, "wall in front");
  // 300 samples ahead of the first two points, 11 ahead of the third, 20 ahead of the walled
  // one, and 50 behind everything (outside every point's cover angle).
  auto ahead = [&](float x, int n) {
    for (int i = 0; i < n; ++i) p->coverageSamples.push_back({x + (i % 20) * 0.1f - 1, 1.5f, 10.0f + i / 20});
  };
  ahead(0, 300);
  ahead(50, 300);
  ahead(100, 11);
  ahead(150, 20);
  for (int i = 0; i < 50; ++i) p->coverageSamples.push_back({static_cast<float>(i * 3), 1.5f, -10});
  LogCapture log;
  p->ScoreCoverage();
  EXPECT_EQ(open->coverage, 127);   // stopped at 255, halved without a roof
  EXPECT_EQ(roofed->coverage, 255);
  EXPECT_EQ(few->coverage, 5);      // 11 halved
  EXPECT_EQ(blind->coverage, 0);
  EXPECT_TRUE(log.Contains("Max Coverage: 255"));
  EXPECT_TRUE(log.Contains("Overflowed Coverage: 2(50%)"));
}

TEST_F(CoverPlacerTest, UnderwaterShallowTagsAndPenalties) {
  // Sea at y = 0 over a floor 3 m deep on the west; land 1 m above the sea on the east; a 20
  // degree ramp for cars on the land.
  GameObject* sea = GameObject::Create("Sea");
  sea->AddComponent<WaterLevel>()->waveAmplitude = 0;
  StaticBoxCollider({-10, -3.5f, 0}, {20, 1, 40}, 0, "deep floor");
  StaticBoxCollider({10, 0.5f, 0}, {20, 1, 40}, 0, "land");
  BoxCollider* ramp = StaticBoxCollider({10, 1.5f, 12}, {8, 1, 8}, 0, "ramp");
  ramp->transform()->SetRotation(Quaternion::Euler(20, 0, 0));
  auto box = [](const char* name, PathfindingBox::Type type, const Vector3& at, const Vector3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale(size);
    auto* b = go->AddComponent<PathfindingBox>();
    b->type = type;
    b->cellSize = 0.5f;
    b->characterRadius = 0.5f;
    b->maxSlope = 40;
  };
  box("Level", PathfindingBox::Type::Infantry, {0, 0, 0}, {40, 12, 40});
  box("Roads", PathfindingBox::Type::Car, {10, 2, 12}, {10, 8, 10});
  for (Vector3 at : {Vector3(-10, -2, 0), Vector3(10, 2, -5), Vector3(10, 3, 12)}) {
    GameObject* rp = GameObject::Create("Relevant Pathfinding Point");
    rp->transform()->SetPosition(at);
    rp->AddComponent<PathfindingRelevantPoint>();
  }
  LogCapture log;
  ScanAndPlace();
  EXPECT_TRUE(log.Contains("Water height: 0"));
  NavWorld& w = *manager->world();
  int under = 0, dry = 0, sloped = 0;
  w.ForEachNode(1, [&](NavNodeRef, NavNode& n) {
    if (!n.walkable()) return;
    if (n.position().y < -1) {
      ++under;
      EXPECT_EQ(n.tag(), PathfindingManager::UNDERWATER_TAG);
      EXPECT_EQ(n.penalty(), CoverPlacer::UNDERWATER_PENALTY);
    } else if (n.position().y > 0.5f) {
      ++dry;
      EXPECT_EQ(n.tag(), PathfindingManager::DEFAULT_TAG);
      EXPECT_EQ(n.penalty(), 0u);  // infantry graphs pay no slope
    }
  });
  w.ForEachNode(2, [&](NavNodeRef, NavNode& n) {
    if (!n.walkable()) return;
    float ny = Vector3::Cross(n.vertex(1) - n.vertex(0), n.vertex(2) - n.vertex(0)).normalized().y;
    EXPECT_EQ(n.penalty(), static_cast<uint32_t>(std::lround((1 - std::fabs(ny)) * 1000)));
    sloped += n.penalty() > 50;
  });
  EXPECT_GT(under, 0);
  EXPECT_GT(dry, 0);
  EXPECT_GT(sloped, 0);
  EXPECT_TRUE(log.Contains("--- Infantry graph - Level ---\nFlat: "));
  EXPECT_TRUE(log.Contains("\nUnderwater: " + std::to_string(under)));

  // Boat nodes: shallow when ground lies within 2 m below.
  PointGraph& g = w.AddPointGraph("Boat graph - test");
  NavNodeRef shallow = w.AddNode(g, {10, 2.5f, -5});  // land 1.5 m below
  NavNodeRef deep = w.AddNode(g, {-10, 0, 0});        // floor 3 m below
  w.Node(deep)->SetTag(PathfindingManager::SHALLOW_WATER_TAG);
  placer->TagBoatNode(*w.Node(shallow));
  placer->TagBoatNode(*w.Node(deep));
  EXPECT_EQ(w.Node(shallow)->tag(), PathfindingManager::SHALLOW_WATER_TAG);
  EXPECT_EQ(w.Node(deep)->tag(), PathfindingManager::DEFAULT_TAG);
}

}  // namespace
}  // namespace fp::test
