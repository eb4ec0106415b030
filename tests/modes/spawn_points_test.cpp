// Spawn points: spawn and patrol positions on the ground, the choice of cover, owner changes and
// what they switch, the collection of spawners and landing zones.
#include <gtest/gtest.h>

#include <cmath>

#include "ai/cover_manager.h"
#include "ai/cover_point.h"
#include "ai/order_manager.h"
#include "ai/squad_order_point.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/render/renderer.h"
#include "modes/landing_zone.h"
#include "modes/spawn_point.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "support/engine_fixture.h"
#include "support/physics_helpers.h"
#include "support/registry_fixture.h"

namespace fp::test {
namespace {

// Distance on the ground plane. Height is left out, so points dropped to the ground can be
// compared with objects that hang above it.
float Flat(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Positions are found by looking for the ground, so every test needs a collider below its points.
// The box is 1 m thick and centred at -0.5, which puts its top at exactly y 0.
class SpawnPoints : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StaticBoxCollider(Vector3(0, -0.5f, 0), Vector3(400, 1, 400), 0, "Ground");
    // One frame, so that physics knows the box before the first point looks for the ground.
    Step(1);
  }
  // A spawn point at `at`, with `markers` spawn markers (each a hidden renderer) on a ring of
  // `ringRadius` metres, 2 m above the ground.
  SpawnPoint* Point(const Vector3& at, int markers = 0, float ringRadius = 35.0f) {
    GameObject* go = GameObject::Create("Spawn");
    // Kept inactive until the position and the markers are in place, because the spawn point reads
    // them when it is activated. The tests read spawnPositionCount straight after this method,
    // without a Step.
    go->SetActive(false);
    go->transform()->SetPosition(at);
    auto* sp = go->AddComponent<SpawnPoint>();
    if (markers > 0) {
      GameObject* container = GameObject::Create("Markers");
      container->transform()->SetParent(go->transform(), false);
      for (int i = 0; i < markers; ++i) {
        // The markers are spread evenly over the full circle: four of them stand at 0, 90, 180 and
        // 270 degrees.
        const float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(markers);
        GameObject* m = GameObject::Create("Marker");
        m->transform()->SetParent(container->transform(), false);
        m->transform()->SetPosition(at + Vector3(std::cos(a) * ringRadius, 2.0f, std::sin(a) * ringRadius));
        m->AddComponent<MeshRenderer>();
      }
      sp->spawnpointContainer = container->transform();
    }
    go->SetActive(true);
    return sp;
  }
};

// The point floats 1.5 m up while the positions have to come out at y 0, so the height is found
// from the ground and not copied from the point. The draws are random, hence the 200 rounds.
TEST_F(SpawnPoints, WithoutMarkersASoldierSpawnsWithin3MetresOnTheGround) {
  SpawnPoint* sp = Point(Vector3(10, 1.5f, -4));
  EXPECT_EQ(sp->spawnPositionCount, 0);
  for (int i = 0; i < 200; ++i) {
    const Vector3 p = sp->GetSpawnPosition();
    EXPECT_LE(Flat(p, sp->transform()->position()), 3.0f + 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 0.05f);
  }
}

TEST_F(SpawnPoints, MarkersAreDroppedToTheGroundAndHiddenAndSpawnsUseThem) {
  SpawnPoint* sp = Point(Vector3(0, 0, 0), 4);
  ASSERT_EQ(sp->spawnPositionCount, 4);
  Transform* c = sp->spawnpointContainer.get();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(c->GetChild(i)->position().y, 0.5f, 0.05f);  // ground + 0.5 m
    EXPECT_FALSE(c->GetChild(i)->GetComponent<MeshRenderer>()->enabled());
  }
  // With markers the spawns lie 35 m out, far beyond the 3 m used without them, so the two ways
  // cannot be confused.
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(Flat(sp->GetSpawnPosition(), Vector3()), 35.0f, 1e-3f);
}

// Ten markers or fewer: patrols stay within the 20 m goto radius; eleven or more: among the
// markers, which lie 35 m out.
TEST_F(SpawnPoints, PatrolSwitchesToTheMarkersAtEleven) {
  // 10 and 11 sit on either side of the switch. The ring at 35 m lies outside the 20 m radius, so
  // the distance shows which way was taken.
  for (int markers : {0, 10, 11, 15}) {
    SpawnPoint* sp = Point(Vector3(), markers);
    const bool amongMarkers = markers >= SpawnPoint::PATROL_AMONG_MARKERS_COUNT;
    for (int i = 0; i < 100; ++i) {
      const Vector3 p = sp->RandomPatrolPosition();
      if (amongMarkers) {
        EXPECT_NEAR(Flat(p, Vector3()), 35.0f, 1e-3f) << markers;
      } else {
        EXPECT_LE(Flat(p, Vector3()), 20.0f + 1e-4f) << markers;
        EXPECT_NEAR(p.y, 0.0f, 0.05f);
      }
    }
  }
}

// Three cover points around a base whose neighbour lies 40 m north: A (coverage 200) and C (100)
// face south, away from it; B (150) faces north and guards against it.
TEST_F(SpawnPoints, AvailableCoverPrefersAPointFacingAnEnemyHeldNeighbour) {
  // Has to exist first, since the points below are added through CoverManager::instance.
  GameObject::Create("Cover Manager")->AddComponent<CoverManager>();
  SpawnPoint* base = Point(Vector3(0, 0, 0));
  SpawnPoint* north = Point(Vector3(0, 0, 40));
  base->allNeighbors = {north};
  auto cover = [&](const char* name, float z, float yaw, uint8_t coverage) {
    GameObject* go = GameObject::Create(name);
    // Yaw 0 faces north along +z and 180 faces south.
    go->transform()->SetPositionAndRotation(Vector3(0, 0, z), Quaternion::Euler(0, yaw, 0));
    auto* cp = go->AddComponent<CoverPoint>();
    cp->coverage = coverage;
    CoverManager::instance->coverPoints.emplace_back(cp);
    return cp;
  };
  CoverPoint* a = cover("A", -5, 180, 200);
  CoverPoint* b = cover("B", 5, 0, 150);
  CoverPoint* c = cover("C", -8, 180, 100);
  // It has the highest coverage of all and would head the sorted list if the range were not
  // checked.
  cover("Far", 70, 0, 255);  // beyond the protect range
  base->FindCoverPoints();
  ASSERT_EQ(base->sortedCoverPoints.size(), 3u);
  EXPECT_EQ(base->sortedCoverPoints[0].get(), a);
  // A point lists the neighbours it faces: B looks towards north and has one threat, A looks away
  // and has none.
  EXPECT_EQ(base->coverThreats[b].size(), 1u);
  EXPECT_TRUE(base->coverThreats[a].empty());

  base->owner = 0;
  north->owner = 1;
  // B wins although A has more coverage, because B faces a neighbour held by the enemy. Repeated,
  // so that a random choice could not pass by luck.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(base->GetAvailableCoverPoint(), b);
  north->owner = 0;  // no enemy: the last free cover point
  // Without a threat the choice is the end of the sorted list, A 200, B 150, C 100, which means
  // the lowest coverage that is free.
  EXPECT_EQ(base->GetAvailableCoverPoint(), c);
  north->owner = 1;
  b->taken = true;
  // North is hostile again, but the one point that faces it is taken, so the choice falls back to
  // the last free one.
  EXPECT_EQ(base->GetAvailableCoverPoint(), c);
  a->taken = c->taken = true;
  EXPECT_EQ(base->GetAvailableCoverPoint(), nullptr);
}

// Replaces the activation with a note of the team, so a test sees which calls were made and no
// turret is really switched.
class RecordingTurrets : public TurretSpawner {
 public:
  void ActivateTurret(int team) override { activated.push_back(team); }
  std::vector<int> activated;
};

// Replaces the base class's reaction to a new owner, so calls are counted without any orders being
// changed.
class RecordingOrders : public OrderManager {
 public:
  std::vector<SpawnPoint*> newOwners;

 protected:
  void OnNewOwnerOfSpawn(SpawnPoint* p) override { newOwners.push_back(p); }
};

// The cases run in turn on the same spawn point, so each starts from the owner the last one set.
// An initial owner is not reported to the orders. The order point is Defend for the player's team
// and Attack for anyone else, neutral included.
TEST_F(SpawnPoints, SetOwnerTellsTheOrdersSetsTheOrderPointAndSwitchesTurrets) {
  auto* orders = GameObject::Create("Orders")->AddComponent<RecordingOrders>();
  SpawnPoint* sp = Point(Vector3());
  auto* turrets = GameObject::Create("Turret")->AddComponent<RecordingTurrets>();
  sp->turretSpawners = {turrets};
  sp->orderPoint = GameObject::Create("Order point")->AddComponent<SquadOrderPoint>();
  struct Case {
    int team;
    bool initial, refresh;
    std::vector<int> activated;
    SquadOrderPoint::Type orderType;
    size_t newOwnerCalls;
  };
  // The expectations are built from the player's team and 1 - you, so they hold whichever side the
  // player is on.
  const int you = GameManager::PlayerTeam();
  const Case cases[] = {
      {you, true, true, {you}, SquadOrderPoint::Type::Defend, 0},
      {1 - you, false, true, {1 - you}, SquadOrderPoint::Type::Attack, 1},
      {-1, false, true, {}, SquadOrderPoint::Type::Attack, 1},  // neutral keeps its turrets
      {you, false, false, {}, SquadOrderPoint::Type::Defend, 1},
  };
  for (const Case& c : cases) {
    // Cleared before each case, because the expected counts are for a single SetOwner call.
    turrets->activated.clear();
    orders->newOwners.clear();
    sp->refreshTurretsOnCaptured = c.refresh;
    sp->SetOwner(c.team, c.initial);
    EXPECT_EQ(sp->owner, c.team);
    EXPECT_EQ(turrets->activated, c.activated) << c.team;
    EXPECT_EQ(sp->orderPoint->type, c.orderType) << c.team;
    EXPECT_EQ(orders->newOwners.size(), c.newOwnerCalls) << c.team;
  }
}

// The boat at x 30 is 20 m from the second point and 30 m from the first, yet it goes to the
// first, which searches before the other. Distance does not decide between points; the order of
// the calls does.
TEST_F(SpawnPoints, NearbySpawnersAreClaimedOnceAndSortedByPriority) {
  SpawnPoint* first = Point(Vector3());
  SpawnPoint* second = Point(Vector3(50, 0, 0));
  auto spawner = [](const char* name, float x, VehicleSpawner::VehicleSpawnType type, uint8_t priority) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(Vector3(x, 0, 0));
    auto* s = go->AddComponent<VehicleSpawner>();
    s->typeToSpawn = type;
    s->priority = priority;
    return s;
  };
  using T = VehicleSpawner::VehicleSpawnType;
  VehicleSpawner* jeep = spawner("Jeep", 10, T::Jeep, 1);
  VehicleSpawner* boat = spawner("Boat", 30, T::Rhib, 5);  // in range of both: the first visited
  VehicleSpawner* far = spawner("Heli", 200, T::AttackHelicopter, 9);
  VehicleSpawner* off = spawner("Off", 5, T::Tank, 9);
  // At 5 m and priority 9 it would come first in the list, so its absence shows that disabled
  // spawners are passed over.
  off->SetEnabled(false);
  GameObject* t = GameObject::Create("Turret");
  t->transform()->SetPosition(Vector3(20, 0, 0));
  auto* turret = t->AddComponent<TurretSpawner>();

  first->FindNearbyStuff();
  second->FindNearbyStuff();
  ASSERT_EQ(first->vehicleSpawners.size(), 2u);
  // Higher priority comes first: the boat's 5 before the jeep's 1, although the jeep was created
  // earlier and stands closer.
  EXPECT_EQ(first->vehicleSpawners[0].get(), boat);
  EXPECT_EQ(first->vehicleSpawners[1].get(), jeep);
  EXPECT_EQ(jeep->spawnPoint.get(), first);
  EXPECT_TRUE(first->hasWatercraft);
  // The helicopter is 200 m away and was not claimed, so it does not count for the first point.
  EXPECT_FALSE(first->hasAircraft);
  EXPECT_TRUE(second->vehicleSpawners.empty());
  EXPECT_FALSE(far->spawnPoint);
  EXPECT_FALSE(off->spawnPoint);
  ASSERT_EQ(first->turretSpawners.size(), 1u);
  EXPECT_EQ(first->turretSpawners[0].get(), turret);
  EXPECT_TRUE(turret->hasAssignedSpawn);
  EXPECT_TRUE(second->turretSpawners.empty());
}

TEST_F(SpawnPoints, LandingZonesRegisterWithAnActiveTargetAndOfferPointsAlongTheStrip) {
  SpawnPoint* live = Point(Vector3());
  SpawnPoint* off = Point(Vector3(100, 0, 0));
  // Switched off before its zone is made, so the zone finds an inactive target and must not
  // register with it.
  off->gameObject()->SetActive(false);
  auto zone = [](SpawnPoint* target, const Vector3& at) {
    GameObject* go = GameObject::Create("Landing zone");
    go->transform()->SetPosition(at);
    // The strip is as long as the x scale, so points may lie up to 30 / 2 = 15 m either side of
    // its centre, while z stays fixed.
    go->transform()->SetLocalScale(Vector3(30, 1, 1));
    auto* lz = go->AddComponent<LandingZone>();
    lz->target = target;
    return lz;
  };
  LandingZone* a = zone(live, Vector3(0, 0, 20));
  zone(off, Vector3(100, 0, 20));
  // The zones register during this frame, not when they are created.
  Step(1);
  ASSERT_EQ(live->landingZones.size(), 1u);
  EXPECT_EQ(live->landingZones[0].get(), a);
  EXPECT_TRUE(off->landingZones.empty());
  for (int i = 0; i < 50; ++i) {
    const Vector3 p = a->GetLandingPoint();
    EXPECT_LE(std::abs(p.x), 15.0f + 1e-3f);
    EXPECT_NEAR(p.z, 20.0f, 1e-4f);
  }
  // Landing: custom zones first, then the generated one, else the capture zone.
  EXPECT_FALSE(live->HasAnyLandingZone());
  EXPECT_LE(Flat(live->GetLandingZone(), Vector3()), 20.0f + 1e-4f);
  live->SetGeneratedHelicopterLandingZone(Vector3(7, 0, 7));
  // This point also lies inside the 20 m zone used before, so only the exact match proves that the
  // generated one was taken.
  EXPECT_EQ(live->GetLandingZone(), Vector3(7, 0, 7));
  live->helicopterLandingZones = {a->transform()};
  EXPECT_TRUE(live->HasCustomLandingZone());
  // The generated point is still set, so the answer shows that a custom zone goes before it.
  EXPECT_EQ(live->GetLandingZone(), a->transform()->position());
}

}  // namespace
}  // namespace fp::test
