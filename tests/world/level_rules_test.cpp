// The rules a map maker places in a level: the level's bounds, speed-limit zones, activators, the
// vertical distance field and death zones; and the grid coordinate and the terrain normal map.
#include <gtest/gtest.h>

#include <unordered_set>

#include "actors/actor_manager.h"
#include "actors/hitbox.h"
#include "actors/hurtable.h"
#include "core/activator.h"
#include "engine/math/color.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"
#include "engine/render/texture.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "world/coordinate.h"
#include "world/death_collider.h"
#include "world/distance_field.h"
#include "world/level_bounds.h"
#include "world/path_tools.h"
#include "world/speed_limit_zone.h"
#include "world/terrain_normalmap_generator.h"

namespace fp {
namespace {

using Rules = test::EngineTest;

// Makes a bare object with no collider or renderer. The zones under test read their extent from
// the transform, so the scale is the full size in metres.
GameObject* Box(const char* name, const Vector3& at, const Vector3& scale) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->transform()->SetLocalScale(scale);
  return go;
}

TEST_F(Rules, LevelBoundsHoldTheirFacesAndALevelWithoutThemHoldsEverything) {
  // No LevelBounds exists yet at this point, so even a point 1000 km out must count as inside.
  EXPECT_TRUE(LevelBounds::IsInside({1e6f, -1e6f, 0}));
  // Centre 10 and scale 20, 10, 40 give x from 0 to 20, y from -5 to 5 and z from -20 to 20. If
  // the 45 degree turn counted, the corner (20, 5, 20) would fall outside.
  GameObject* go = Box("Bounds", {10, 0, 0}, {20, 10, 40});
  go->transform()->SetRotation(Quaternion::Euler(0, 45, 0));  // ignored
  MeshRenderer* r = go->AddComponent<MeshRenderer>();
  go->AddComponent<LevelBounds>();
  // The renderer is switched off as soon as the component is added, so the marker box is not drawn
  // in play.
  EXPECT_FALSE(r->enabled());
  struct Case {
    Vector3 p;
    bool inside;
  } cases[] = {{{10, 0, 0}, true},   {{0, 0, 0}, true},    {{20, 5, 20}, true},  {{0, -5, -20}, true},
               {{20.01f, 0, 0}, false}, {{10, 5.01f, 0}, false}, {{10, 0, -20.01f}, false}};
  // The faces belong to the level: points exactly on a face or corner are inside, and 1 cm beyond
  // is out.
  for (const Case& c : cases) EXPECT_EQ(LevelBounds::IsInside(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(Rules, SpeedLimitZonesLeaveTheirFacesOutAndJoinTheRegistryAfterATenthOfASecond) {
  GameObject::Create("Registry")->AddComponent<ActorManager>();
  // The half sizes are 4, 2 and 1. Here, unlike the level bounds, a point exactly on a face is
  // outside.
  GameObject* go = Box("Slow", {0, 0, 0}, {8, 4, 2});
  SpeedLimitZone* zone = go->AddComponent<SpeedLimitZone>();
  EXPECT_FLOAT_EQ(zone->speedMultiplier, 0.5f);
  EXPECT_TRUE(zone->IsInside({3.99f, 1.99f, 0.99f}));
  EXPECT_FALSE(zone->IsInside({4, 0, 0}));
  EXPECT_FALSE(zone->IsInside({0, -2, 0}));
  EXPECT_FALSE(zone->IsInside({0, 0, 1}));
  // The turn lays the 8 m side along z, so z may now reach 4 and x only 1. The two points below
  // swap those roles.
  go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // read with its current transform
  EXPECT_TRUE(zone->IsInside({0.9f, 0, 3.9f}));
  EXPECT_FALSE(zone->IsInside({3.9f, 0, 0.9f}));

  ActorManager* m = ActorManager::instance.get();
  // The first step ends at 0.05 s, before the zone's delay has run out. Three more bring the time
  // to 0.2 s, and the zone must be listed by then.
  Step(1, 0.05f);
  EXPECT_TRUE(m->speedLimitZones.empty());
  Step(3, 0.05f);
  ASSERT_EQ(m->speedLimitZones.size(), 1u);
  EXPECT_EQ(m->speedLimitZones[0].get(), zone);
  // Another half second must not list the zone a second time, so it registers once and not on a
  // repeating timer.
  Step(10, 0.05f);
  EXPECT_EQ(m->speedLimitZones.size(), 1u);
}

TEST_F(Rules, AnActivatorSwitchesOnThenOffSoAnObjectInBothListsEndsOff) {
  GameObject* on = GameObject::Create("on");
  GameObject* off = GameObject::Create("off");
  GameObject* both = GameObject::Create("both");
  on->SetActive(false);
  // Starting inactive makes the order visible. Had the activator switched off first and on second,
  // this object would end active.
  both->SetActive(false);
  auto* a = GameObject::Create("switch")->AddComponent<LevelSystem::Activator>();
  // The empty last entry stands for an unassigned slot in the list; Trigger has to pass over it.
  a->objectsToActivate = {Ref<GameObject>(on), Ref<GameObject>(both), Ref<GameObject>()};
  a->objectsToDeactivate = {Ref<GameObject>(off), Ref<GameObject>(both)};
  a->Trigger();
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  EXPECT_FALSE(both->activeSelf());
}

// ---- distance field

class DistanceFieldTest : public test::EngineTest {
 protected:
  // The level's navigation object: a first graph whose forced bounds are the box given.
  DistanceField* Field(const Vector3& centre, const Vector3& size) {
    // The graph must be in place before the DistanceField is added, because the field already has
    // its bounds when it is returned, before Generate is called.
    GameObject* go = GameObject::Create("Pathfinding");
    Pathfinder* pf = go->AddComponent<Pathfinder>();
    RecastGraphSettings s;
    s.forcedBoundsCenter = centre;
    s.forcedBoundsSize = size;
    pf->world().AddRecastGraph("Infantry", s);
    return go->AddComponent<DistanceField>();
  }
};

TEST_F(DistanceFieldTest, SizesComeFromTheBoundsInWholeCellsAndTheLogGivesTheMegabytes) {
  LogCapture log;
  // Cells are 5 m wide, so the box spans 2.4, 1.4 and 0.6 cells. Each count rounds up to 3, 2 and
  // 1, so the field covers the whole box.
  DistanceField* f = Field({6, 3.5f, 1.5f}, {12, 7, 3});
  EXPECT_TRUE(f->bounds.min() == Vector3(0, 0, 0));
  f->Generate();
  EXPECT_EQ(f->width, 3);
  EXPECT_EQ(f->height, 2);
  EXPECT_EQ(f->depth, 1);
  EXPECT_EQ(f->field.size(), 6u);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Generating distance field of size 3, 2, 1 (4.8e-05 MBs)"));
  // Nothing to hit: every column stays 0.
  for (uint8_t c : f->field) EXPECT_EQ(c, 0);
}

TEST_F(DistanceFieldTest, CellsCountWholeCellsAboveTheirColumnsGround) {
  DistanceField* f = Field({5, 10, 5}, {10, 20, 10});  // 2 x 4 x 2 cells from the origin
  // The box fills x and z from 0 to 5, so it lies under column (0, 0) only and the other three
  // columns have no ground.
  test::StaticBoxCollider({2.5f, 2.5f, 2.5f}, {5, 5, 5});  // one column's ground at y = 5
  f->Generate();
  // 2 x 4 x 2 = 16 cells. In the index check below, x = 1, y = 2, z = 1 gives 2 + 4 x 3 = 14, with
  // 4 as the height and 2 as the width.
  ASSERT_EQ(f->field.size(), 16u);
  // The index: y fastest, then x, then z.
  EXPECT_EQ(DistanceField::CoordinateToIndex(1, 2, 1), 2 + 4 * (1 + 1 * 2));
  // The position is the middle of the cell, half a cell past its lower corner: 1.5 x 5, 2.5 x 5
  // and 0.5 x 5.
  EXPECT_TRUE(DistanceField::CoordinateToPosition(1, 2, 0) == Vector3(7.5f, 12.5f, 2.5f));
  // Ground cell: round(5 / 5) = 1; the column above it counts 0, 0, 1, 2.
  const uint8_t column[] = {0, 0, 1, 2};
  for (int y = 0; y < 4; ++y) EXPECT_EQ(f->field[DistanceField::CoordinateToIndex(0, y, 0)], column[y]) << y;
  // A column without ground holds 0 from bottom to top, so 0 can mean either at the ground or no
  // ground found.
  for (int y = 0; y < 4; ++y) EXPECT_EQ(f->field[DistanceField::CoordinateToIndex(1, y, 1)], 0) << y;

  // Coordinates round to the nearest cell (halves to even) and clamp to the field.
  int x, y, z;
  // Divided by 5 these are 0.48, 2.52 and -8, which round to 0, 3 and -8. Only the last is off the
  // grid, and it clamps to 0.
  DistanceField::PositionToCoordinate({2.4f, 12.6f, -40}, x, y, z);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 3);
  EXPECT_EQ(z, 0);
  DistanceField::PositionToCoordinate({7.5f, 12.5f, 2.5f}, x, y, z);  // 1.5, 2.5, 0.5
  EXPECT_EQ(x, 2 - 1);  // 2, clamped to 1
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 0);

  // Two cells above the ground: 10 m; 3 m outside the box adds 3 m.
  EXPECT_FLOAT_EQ(DistanceField::DistanceAtPosition({0.5f, 15.2f, 0.5f}), 10.0f);
  // Height 15.2 / 5 rounds to cell 3, which holds 2, so the base is 10 m. The x of -3 clamps to
  // column 0 and its 3 m outside the box are added on top.
  EXPECT_FLOAT_EQ(DistanceField::DistanceAtPosition({-3.0f, 15.2f, 0.5f}), 13.0f);
  EXPECT_EQ(DistanceField::PositionToIndex({0.5f, 15.2f, 0.5f}), DistanceField::CoordinateToIndex(0, 3, 0));
}

TEST_F(DistanceFieldTest, AColumnTallerThan255CellsHolds255AtItsTop) {
  DistanceField* f = Field({2.5f, 750, 2.5f}, {5, 1500, 5});  // 1 x 300 x 1 cells
  // With the ground in cell 0, a cell's count equals its own y, which makes the expected values
  // below easy to read.
  test::StaticBoxCollider({2.5f, -1, 2.5f}, {5, 2, 5});        // ground at 0
  f->Generate();
  ASSERT_EQ(f->height, 300);
  EXPECT_EQ(f->field[DistanceField::CoordinateToIndex(0, 200, 0)], 200);
  EXPECT_EQ(f->field[DistanceField::CoordinateToIndex(0, 255, 0)], 255);
  // The cells are single bytes, so 256 would wrap to 0 and read as ground level. The count has to
  // stop at 255.
  EXPECT_EQ(f->field[DistanceField::CoordinateToIndex(0, 256, 0)], 255);
  EXPECT_EQ(f->field[DistanceField::CoordinateToIndex(0, 299, 0)], 255);
}

// ---- death zones

class CountingHurtable : public Hurtable {
 public:
  // Takes no health away; it only counts the hit and keeps the arguments for the checks.
  bool Damage(Actor* source, float health, float balance, bool splash, bool piercing, bool scripted,
              const Vector3& point, const Vector3& direction, const Vector3& force, bool explosion) override {
    (void)scripted, (void)explosion;
    ++hits;
    lastSource = source;
    lastHealth = health, lastBalance = balance;
    lastSplash = splash, lastPiercing = piercing;
    lastPoint = point, lastDirection = direction, lastForce = force;
    return true;
  }
  using Hurtable::Damage;
  int hits = 0;
  // Starts as a non-null value that is only compared and never dereferenced, so finding nullptr
  // later proves that the zone passed it. The starting balance, splash and piercing values differ
  // from the expected ones for the same reason.
  Actor* lastSource = reinterpret_cast<Actor*>(1);
  float lastHealth = 0, lastBalance = -1;
  bool lastSplash = true, lastPiercing = false;
  Vector3 lastPoint, lastDirection, lastForce;
};

TEST_F(Rules, ADeathZoneHitsEachOwnerOncePerTwoSecondsWhateverItsHitboxesInside) {
  GameObject* zoneObject = Box("Lava", {0, 0, 0}, {1, 1, 1});
  auto* trigger = zoneObject->AddComponent<BoxCollider>();
  trigger->SetSize({10, 4, 10});
  trigger->SetIsTrigger(true);
  // The renderer has to be there before the DeathCollider, which switches it off on being added.
  MeshRenderer* shown = zoneObject->AddComponent<MeshRenderer>();
  zoneObject->AddComponent<DeathCollider>();
  EXPECT_FALSE(shown->enabled());

  GameObject* body = GameObject::Create("Soldier");
  body->transform()->SetPosition({0, 0, 0});
  Rigidbody* rb = body->AddComponent<Rigidbody>();
  // Without gravity the body stays where it is put, so the parts remain inside the zone for all
  // the timed steps.
  rb->SetUseGravity(false);
  auto* owner = body->AddComponent<CountingHurtable>();
  Hitbox* boxes[3];
  // One part on the hitbox layer, one on the ragdoll layer and one on layer 0. All three share one
  // owner, which is what the zone has to count by.
  const int layers[] = {Hitbox::LAYER, DeathCollider::RAGDOLL_LAYER, 0};
  for (int i = 0; i < 3; ++i) {
    GameObject* part = GameObject::Create("Part");
    part->SetLayer(layers[i]);
    part->transform()->SetParent(body->transform(), false);
    part->transform()->SetLocalPosition({static_cast<float>(i), 0.5f, 0});
    part->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    boxes[i] = part->AddComponent<Hitbox>();
    boxes[i]->parent = Ref<Hurtable>(owner);
  }
  int steps = 0;
  while (owner->hits == 0 && steps < 10) Step(1), ++steps;  // the first contacts come after a step or two
  ASSERT_EQ(owner->hits, 1);  // three parts inside, one hit
  EXPECT_EQ(owner->lastSource, nullptr);
  EXPECT_FLOAT_EQ(owner->lastHealth, 50.0f);
  EXPECT_FLOAT_EQ(owner->lastBalance, 0.0f);
  EXPECT_FALSE(owner->lastSplash);
  EXPECT_TRUE(owner->lastPiercing);
  EXPECT_TRUE(owner->lastDirection == Vector3(0, 5, 0));
  EXPECT_TRUE(owner->lastForce == Vector3(0, 5, 0));
  // The zone clears this flag on a hit, and the flag, kept on the owner and not on each part,
  // blocks further hits until it is set again.
  EXPECT_FALSE(owner->canHurtByMagma);
  Step(95);  // 1.92 s
  EXPECT_EQ(owner->hits, 1);
  Step(5);  // past 2 s
  EXPECT_EQ(owner->hits, 2);
  // 100 steps are a further 2 s, so the hits go on as long as the owner stays inside.
  Step(100);
  EXPECT_EQ(owner->hits, 3);

  // An owner that may not be hurt by such zones is left alone; one that leaves is re-armed.
  owner->canHurtByMagma = false;
  body->transform()->SetPosition({100, 0, 0});
  // 150 steps are 3 s, longer than one period. The flag must come back although the owner has left
  // the zone; if it did not, the next zone could never hurt it.
  Step(150);
  EXPECT_EQ(owner->hits, 3);
  EXPECT_TRUE(owner->canHurtByMagma);
}

// ---- grid coordinates and the asset-archive paths

TEST(CoordinateTest, ArithmeticRoundsHalvesToEvenAndTheHashIsTheXorOfItsParts) {
  using CellBlockUtils::Coordinate;
  const Coordinate a(1, 2, 3);
  EXPECT_EQ(a + Coordinate(1, 1, 1), Coordinate(2, 3, 4));
  EXPECT_EQ(a - Coordinate(1, 1, 1), Coordinate(0, 1, 2));
  // The products are 0.5, 1 and 1.5. Halves go to the even neighbour, so 0.5 becomes 0 and 1.5
  // becomes 2.
  EXPECT_EQ(a * 0.5f, Coordinate(0, 1, 2));
  EXPECT_EQ(Coordinate(Vector3(0.5f, 1.5f, -2.5f)), Coordinate(0, 2, -2));
  // 1 xor 2 is 3, and 3 xor 3 is 0. The next check is 4 xor 1 xor 0 = 5.
  EXPECT_EQ(a.GetHashCode(), 0);
  EXPECT_EQ(Coordinate(4, 1, 0).GetHashCode(), 5);
  EXPECT_NE(a, Coordinate(1, 2, 4));
  EXPECT_EQ(Coordinate::Zero, Coordinate(0, 0, 0));
  EXPECT_TRUE(a.Vector3() == Vector3(1, 2, 3));
  // |1 - (-1)| + |2 - 2| + |3 - 7| = 2 + 0 + 4.
  EXPECT_EQ(Coordinate::ManhattanDistance(a, Coordinate(-1, 2, 7)), 6);
  EXPECT_FLOAT_EQ(Coordinate::Distance(Coordinate::Zero, Coordinate(3, 4, 0)), 5.0f);
  // The duplicate is dropped, leaving two. (1, 2, 3) and (3, 2, 1) both hash to 0, so here only
  // the equality test keeps them apart.
  std::unordered_set<Coordinate> set{a, Coordinate(1, 2, 3), Coordinate(3, 2, 1)};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(ABFw::PathTools::GetPlatformName(), "Android");
  EXPECT_EQ(ABFw::PathTools::GetWWWAssetBundlePath(), "jar:file://" + ABFw::PathTools::GetABOutPath());
}

// ---- terrain normal map

TEST_F(Rules, TheNormalMapOfAFlatTerrainIsFlatAndOneSmallerThanItsHeightmap) {
  GameObject* go = GameObject::Create("Terrain");
  Terrain* terrain = go->AddComponent<Terrain>();
  terrain->terrainData = std::make_shared<TerrainData>();
  terrain->terrainData->SetHeightmapResolution(513);
  terrain->terrainData->size = Vector3(1000, 200, 1000);
  terrain->materialTemplate = Material::Lit(Color::white());
  auto* gen = go->AddComponent<TerrainNormalmapGenerator>();
  // Generate is not called here: one step is enough for the component to build its map by itself.
  Step();
  ASSERT_TRUE(gen->normalMap);
  // The map has one pixel fewer per side than the heightmap has samples, 513 - 1 = 512, so 511 is
  // the last valid pixel index.
  EXPECT_EQ(gen->normalMap->width(), 512);
  EXPECT_EQ(gen->normalMap->height(), 512);
  EXPECT_EQ(gen->normalMap->wrapMode, TextureWrapMode::Clamp);
  // The first corner, the last corner and a point inside, so that the clamped edges are covered as
  // well as the plain case.
  for (auto [x, y] : {std::pair{0, 0}, {511, 511}, {200, 17}}) {
    // The flat normal is (0, 1, 0). Red holds x and green holds z, both moved from -1..1 to 0..1,
    // hence 0.5. Blue holds y as it is, hence 1. The tolerance is one step of an 8-bit channel.
    const Color c = gen->normalMap->GetPixel(x, y);
    EXPECT_NEAR(c.r, 0.5f, 1.0f / 255) << x << "," << y;
    EXPECT_NEAR(c.g, 0.5f, 1.0f / 255);
    EXPECT_NEAR(c.b, 1.0f, 1.0f / 255);
    EXPECT_NEAR(c.a, 1.0f, 1.0f / 255);
  }
}

TEST_F(Rules, TheFirstRowAndColumnOfTheNormalMapUseOneSidedDifferences) {
  GameObject* go = GameObject::Create("Terrain");
  Terrain* terrain = go->AddComponent<Terrain>();
  terrain->terrainData = std::make_shared<TerrainData>();
  TerrainData& data = *terrain->terrainData;
  data.SetHeightmapResolution(5);
  data.size = Vector3(5, 10, 5);  // dx = dz = 1
  // Heights rise along x by 0.1 (1 m) per sample.
  std::vector<std::vector<float>> h(5, std::vector<float>(5));
  // Rows are j and columns are i, so all rows are alike and the ground slopes along x only. A
  // sample's 0.1 is a fraction of the 10 m terrain height, which makes 1 m.
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 5; ++i) h[j][i] = 0.1f * i;
  data.SetHeights(0, 0, h);
  auto* gen = go->AddComponent<TerrainNormalmapGenerator>();
  auto map = gen->Generate(*terrain);
  ASSERT_EQ(map->width(), 4);
  // Inside: ex = 2 m over 2 m; at i = 0 the lower index clamps to 0: ex = 1 m over 2 m.
  auto expect = [](float ex) {
    // The cross product is (-2 ex, 4, 0). For ex = 2 that normalises to about (-0.71, 0.71, 0),
    // giving red 0.15 and blue 0.71; for ex = 1 to about (-0.45, 0.89, 0), giving red 0.28 and
    // blue 0.89.
    Vector3 n = Vector3::Cross(Vector3(0, 0, 2), Vector3(2, ex, 0)).normalized();
    return Color(n.x * 0.5f + 0.5f, n.z * 0.5f + 0.5f, n.y, 1);
  };
  const Color inner = expect(2.0f), edge = expect(1.0f);
  EXPECT_NEAR(map->GetPixel(2, 1).r, inner.r, 1.0f / 255);
  EXPECT_NEAR(map->GetPixel(2, 1).b, inner.b, 1.0f / 255);
  EXPECT_NEAR(map->GetPixel(0, 1).r, edge.r, 1.0f / 255);
  EXPECT_NEAR(map->GetPixel(0, 1).b, edge.b, 1.0f / 255);
  // The normal leans towards negative x, so a gentler slope means a larger red value: about 0.28
  // at the edge against 0.15 inside.
  EXPECT_GT(map->GetPixel(0, 1).r, map->GetPixel(2, 1).r);  // the one-sided slope is gentler
}

}  // namespace
}  // namespace fp
