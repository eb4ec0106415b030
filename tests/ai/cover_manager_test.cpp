/*
 * Checks how CoverManager sizes a grid over the infantry boxes of a level, marks crowded cells as
 * close quarters and picks cover points for a position. The fixture makes a bare manager, and the
 * tests place boxes and points themselves, then call StartGame before querying it. Expected values
 * are worked out by hand from box sizes and point positions, so moving a box or point usually
 * changes which cell, tie or distance a case exercises. One test asks a CoverPoint directly and
 * needs no grid.
 */
#include "ai/cover_manager.h"

#include <gtest/gtest.h>

#include "ai/pathfinding_box.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/find_objects.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"

namespace fp::test {
namespace {

class CoverManagerTest : public EngineTest {
 protected:
  CoverManager* manager = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    manager = GameObject::Create("Cover Manager")->AddComponent<CoverManager>();
  }
  // The box's size is the object's local scale, and its type stays at the default, which counts
  // towards the extent.
  void InfantryBox(const Vector3& centre, const Vector3& size, float yaw = 0) {
    GameObject* go = GameObject::Create("box");
    go->transform()->SetPosition(centre);
    go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    go->transform()->SetLocalScale(size);
    go->AddComponent<PathfindingBox>();
  }
  CoverPoint* Point(const Vector3& at, const Vector3& forward = {0, 0, 1}) {
    GameObject* go = GameObject::Create("Cover Point");
    go->transform()->SetPositionAndRotation(at, Quaternion::LookRotation(forward));
    return go->AddComponent<CoverPoint>();
  }
};

TEST_F(CoverManagerTest, GridSizeHalvesWhileCellsAreSmall) {
  struct Case {
    Vector3 size;
    int gridSize;
  } cases[] = {
      {{1000, 10, 600}, 32},  // 31.25 x 18.75
      {{400, 10, 300}, 16},   // 12.5 x 9.4, then 25 x 18.75
      {{200, 10, 200}, 8},    // 6.25, 12.5, then 25
      {{100, 10, 100}, 8},    // halved twice at most
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gridSize);
    // Boxes of earlier cases must be gone before StartGame: the extent spans every infantry box,
    // so the first case's 1000 m box would otherwise set the cell size of the rest.
    for (PathfindingBox* b : FindObjectsOfType<PathfindingBox>()) Object::DestroyImmediate(b->gameObject());
    InfantryBox({0, 0, 0}, c.size);
    manager->StartGame();
    EXPECT_EQ(manager->gridSize, c.gridSize);
    EXPECT_FLOAT_EQ(manager->cellSize.x, c.size.x / c.gridSize);
    // The grid lies in the ground plane, so y of its 2D vectors holds world z.
    EXPECT_FLOAT_EQ(manager->cellSize.y, c.size.z / c.gridSize);
    EXPECT_EQ(manager->gridOrigin, Vector2(-c.size.x / 2, -c.size.z / 2));
  }
}

TEST_F(CoverManagerTest, ExtentCoversEveryInfantryBoxAndItsRotation) {
  InfantryBox({0, 0, 0}, {100, 10, 100}, 45);  // corners at +-70.7
  InfantryBox({200, 0, 0}, {20, 10, 20});
  GameObject* car = GameObject::Create("car box");
  car->transform()->SetLocalScale({5000, 10, 5000});
  car->AddComponent<PathfindingBox>()->type = PathfindingBox::Type::Car;  // not counted
  manager->StartGame();
  EXPECT_NEAR(manager->gridOrigin.x, -70.71f, 0.01f);
  EXPECT_NEAR(manager->gridOrigin.y, -70.71f, 0.01f);
  // The extent runs from -70.71, the half diagonal 50 * sqrt(2) of the turned box, to 210, the far
  // side of the second box at 200 + 10. Had the car box counted, the origin would be at -2500.
  EXPECT_NEAR(manager->cellSize.x * manager->gridSize, 210 + 70.71f, 0.02f);
}

TEST_F(CoverManagerTest, CloseQuartersThresholdAndCellEdges) {
  InfantryBox({200, 0, 200}, {400, 10, 400});  // 16 cells of 25 m: threshold ceil(25 * 0.015 * 25) = 10
  for (int i = 0; i < 11; ++i) Point({1.0f + i, 0, 1});   // cell (0, 0): 11 points
  for (int i = 0; i < 10; ++i) Point({26.0f + i, 0, 1});  // cell (1, 0): exactly 10
  CoverPoint* onEdge = Point({0, 0, 60});                 // the minimum-x edge: column 0
  manager->StartGame();
  ASSERT_EQ(manager->gridSize, 16);
  // 11 points exceed the threshold of 10, while the next cell's exactly 10 do not: the comparison
  // is strict.
  EXPECT_TRUE(manager->IsInCqcCell({5, 0, 5}));
  EXPECT_FALSE(manager->IsInCqcCell({30, 0, 5}));
  // z = 60 in 25 m cells gives 60 / 25 = 2.4, so row 2; x = 0 still belongs to column 0.
  EXPECT_EQ(manager->GetCell({0, 0, 60}), std::make_pair(0, 2));
  EXPECT_EQ(manager->GetCoverPositionAgainstDirection({1, 0, 55}, {0, 0, 1}), onEdge);
  // Outside the extent: no cell.
  EXPECT_FALSE(manager->IsInCqcCell({-1, 0, 5}));
  EXPECT_FALSE(manager->IsInCqcCell({401, 0, 5}));
  // The point on the edge is about 1 m away, yet a query from outside the extent has no cell to
  // search and returns null.
  EXPECT_EQ(manager->GetCoverPositionAgainstDirection({-1, 0, 60}, {0, 0, 1}), nullptr);
  EXPECT_EQ(manager->GetCoverPositionAgainstTarget({-1, 0, 60}, {0, 0, 100}), nullptr);
}

TEST_F(CoverManagerTest, NoInfantryBoxesMeansNoCells) {
  Point({0, 0, 0});
  manager->StartGame();
  EXPECT_FALSE(manager->IsInCqcCell({0, 0, 0}));
  EXPECT_EQ(manager->GetCoverPositionAgainstDirection({0, 0, 0}, {0, 0, 1}), nullptr);
  EXPECT_NE(manager->ClosestVacant({0, 0, 0}), nullptr);  // the whole-level queries still answer
}

TEST_F(CoverManagerTest, CoversDirectionFlattensTheDirection) {
  CoverPoint* p = Point({0, 0, 0}, {0, 0, 1});
  EXPECT_TRUE(p->CoversDirection({0, -5, 1}));
  // The limit is 45 degrees to either side of forward: x = 1 against z = 1.0001 falls just inside
  // it, and against z = 0.99 just outside.
  EXPECT_TRUE(p->CoversDirection({1, 0, 1.0001f}));
  EXPECT_FALSE(p->CoversDirection({1, 0, 0.99f}));
  EXPECT_FALSE(p->CoversDirection({0, 1, 0}));  // nothing left after flattening
  EXPECT_TRUE(p->CoversPoint({0, 3, 4}));
  EXPECT_FALSE(p->CoversPoint({0, 3, -4}));
}

TEST_F(CoverManagerTest, FiveQueriesStrictRadiusAndFirstWinsTies) {
  // Creation order matters here: a and b are both 5 m from the origin, and the tie goes to the one
  // made first.
  InfantryBox({0, 0, 0}, {100, 10, 100});  // 8 cells of 12.5 m; the origin's cell spans 0..12.5
  CoverPoint* a = Point({0, 0, 5});                // faces +z, 5 m from the origin
  CoverPoint* b = Point({5, 0, 0});                // faces +z, as near, made later
  Point({0, 0, 1})->taken = true;                  // nearest, but held
  CoverPoint* west = Point({0, 0, 6}, {-1, 0, 0});
  Point({20, 0, 0});                               // exactly 20 m from (40, 0, 0)
  Point({0, 0, -8}, {0, 0, -1});                   // beside the danger below, facing away from it
  StaticBoxCollider({0, 1.5f, 8}, {2, 3, 0.5f}, 0, "wall in front of a");
  manager->StartGame();
  const Vector3 o(0, 0, 0);
  struct Case {
    const char* query;
    CoverPoint* got;
    // The table's queries all run while it is built, before the first comparison. In the last one,
    // b is 11.2 m from the danger and a is 15 m; the point at z = -8 is only 2 m away but faces -z
    // and is passed over.
    CoverPoint* want;
  } cases[] = {
      {"ClosestVacant: first of a tie, taken skipped", manager->ClosestVacant(o), a},
      {"ClosestVacant: 20 m is too far", manager->ClosestVacant({40, 0, 0}), nullptr},
      {"AgainstDirection +z: first of a tie", manager->GetCoverPositionAgainstDirection(o, {0, 0, 1}), a},
      {"AgainstDirection -x", manager->GetCoverPositionAgainstDirection(o, {-1, 0, 0}), west},
      {"AgainstDirection +x: none covers it", manager->GetCoverPositionAgainstDirection(o, {1, 0, 0}), nullptr},
      {"AgainstTarget: a cannot see past its wall", manager->GetCoverPositionAgainstTarget(o, {0, 1.5f, 30}), b},
      {"CoveringAwayFrom: the obstacle between point and danger",
       manager->ClosestVacantCoveringAwayFrom({0, 0, -10}), b},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.query;
}

}  // namespace
}  // namespace fp::test
