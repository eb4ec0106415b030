// The neighbour graph: per-point lists and counts from the records (one-way links, inactive
// ends), the flood-filled land and water tables, and the connection graphs by navigation area.
#include <gtest/gtest.h>

#include "engine/runtime/log.h"
#include "modes/spawn_point_connection.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"

namespace fp::test {
namespace {

using Link = SpawnPointNeighborManager::SpawnPointNeighbor;

// Every test first builds points and link records by hand, switches points off if it needs to, and
// only then starts the manager or the registry. The lists, counts and tables are read after that
// start.
class Neighbors : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = GameObject::Create("Neighbours")->AddComponent<SpawnPointNeighborManager>();
  }
  // The short name equals the object name, so graph texts and failure messages show which point is
  // meant.
  SpawnPoint* Point(const char* name) {
    auto* sp = GameObject::Create(name)->AddComponent<SpawnPoint>();
    sp->shortName = name;
    return sp;
  }
  // Only appends a record; the points' own lists are filled by StartGame. Tests find records by
  // index, so the first Connect of a test is neighbors[0] and the order of calls matters. By
  // default the link runs both ways, by land and by water.
  void Connect(SpawnPoint* a, SpawnPoint* b, bool land = true, bool water = true, bool oneWay = false) {
    Link l;
    l.a = a;
    l.b = b;
    l.landConnection = land;
    l.waterConnection = water;
    l.oneWay = oneWay;
    manager->neighbors.push_back(l);
  }
  // Unwraps the references so a list compares with plain pointers. The comparison is ordered, so
  // the expected lists also fix the order of the records.
  static std::vector<SpawnPoint*> Raw(const std::vector<Ref<SpawnPoint>>& list) {
    std::vector<SpawnPoint*> out;
    for (const Ref<SpawnPoint>& r : list) out.push_back(r.get());
    return out;
  }
  SpawnPointNeighborManager* manager = nullptr;
};

TEST_F(Neighbors, OneWayLinksListAndCountOnlyForTheirSource) {
  SpawnPoint* a = Point("A");
  SpawnPoint* b = Point("B");
  SpawnPoint* c = Point("C");
  Connect(a, b, true, false, true);  // A -> B only, by land
  Connect(c, a, false, true);        // both ways, by water
  manager->StartGame();
  using V = std::vector<SpawnPoint*>;
  EXPECT_EQ(Raw(a->allNeighbors), (V{b, c}));
  EXPECT_EQ(Raw(a->outgoingNeighbors), (V{b, c}));
  // Only C can enter A, because the link to B leaves A and does not return.
  EXPECT_EQ(Raw(a->incomingNeighbors), (V{c}));
  // The target still lists the source among all its neighbours, though it has no way out to it.
  EXPECT_EQ(Raw(b->allNeighbors), (V{a}));
  EXPECT_EQ(Raw(b->incomingNeighbors), (V{a}));
  EXPECT_TRUE(b->outgoingNeighbors.empty());
  // Each link usable from A counts as air, and as land or water only by its flag: A to B adds air
  // and land, A to C adds air and water, giving 2, 1 and 1.
  EXPECT_EQ(a->nAirConnections, 2);
  EXPECT_EQ(a->nLandConnections, 1);
  EXPECT_EQ(a->nWaterConnections, 1);
  EXPECT_EQ(b->nAirConnections, 0);
  EXPECT_EQ(b->nLandConnections, 0);
  EXPECT_EQ(c->nAirConnections, 1);
  EXPECT_EQ(c->nWaterConnections, 1);
  EXPECT_TRUE(a->IsNeighborTo(b));
  EXPECT_FALSE(b->IsNeighborTo(c));
  // The record read by order, and the reverse only of a two-way link.
  EXPECT_EQ(SpawnPointNeighborManager::GetNeighborInfo(a, b), &manager->neighbors[0]);
  EXPECT_EQ(SpawnPointNeighborManager::GetNeighborInfo(b, a), nullptr);
  // The record was stored as C to A, and being two-way it is found from A as well.
  EXPECT_EQ(SpawnPointNeighborManager::GetNeighborInfo(a, c), &manager->neighbors[1]);
}

// A - B by air only; A - C and C - B by land; D links to A by a link that fails both tests; E stands
// alone. Water: only A - D.
TEST_F(Neighbors, TablesJoinChainsOfPassingLinks) {
  SpawnPoint* a = Point("A");
  SpawnPoint* b = Point("B");
  SpawnPoint* c = Point("C");
  SpawnPoint* d = Point("D");
  SpawnPoint* e = Point("E");
  Connect(a, b, false, false);
  Connect(a, c, true, false);
  Connect(c, b, true, false);
  Connect(d, a, false, true);
  manager->StartGame();
  struct Case {
    SpawnPoint *x, *y;
    bool land, water;
  };
  // A and B join by land through C although their own record fails the land test. D and B stay
  // apart, since D reaches only A by water and A has no water link onward. A point is connected to
  // itself even with no links, as E shows.
  const Case cases[] = {
      {a, b, true, false}, {b, a, true, false}, {a, c, true, false}, {b, c, true, false},
      {a, d, false, true}, {d, a, false, true}, {d, b, false, false}, {e, a, false, false},
      {e, e, true, true},  {d, d, true, true},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(SpawnPointNeighborManager::HasLandConnection(k.x, k.y), k.land) << k.x->shortName << k.y->shortName;
    EXPECT_EQ(SpawnPointNeighborManager::HasWaterConnection(k.x, k.y), k.water) << k.x->shortName << k.y->shortName;
  }
  // A null end counts as connected.
  EXPECT_TRUE(SpawnPointNeighborManager::HasLandConnection(nullptr, e));
  EXPECT_TRUE(SpawnPointNeighborManager::HasWaterConnection(e, nullptr));
}

TEST_F(Neighbors, AnInactiveEndIsLeftOutOfListsAndTablesButNotOutOfTheRecords) {
  SpawnPoint* a = Point("A");
  SpawnPoint* b = Point("B");
  SpawnPoint* off = Point("Off");
  Connect(a, off);
  Connect(off, b);
  // The direct link passes neither test, so a land connection from A to B could only come through
  // the disabled point.
  Connect(a, b, false, false);
  off->SetEnabled(false);
  manager->StartGame();
  EXPECT_EQ(Raw(a->allNeighbors), (std::vector<SpawnPoint*>{b}));
  EXPECT_FALSE(SpawnPointNeighborManager::HasLandConnection(a, b));
  EXPECT_EQ(SpawnPointNeighborManager::GetNeighborInfo(a, off), &manager->neighbors[0]);
  EXPECT_EQ(SpawnPointNeighborManager::GetNeighborsIncludeDisabled(a), (std::vector<SpawnPoint*>{off, b}));
  EXPECT_EQ(SpawnPointNeighborManager::GetActiveNeighbors(a), (std::vector<SpawnPoint*>{b}));
}

TEST_F(Neighbors, ConnectionGraphsGroupByAreaLargestFirst) {
  ActorManager* registry = GameObject::Create("Actor Manager")->AddComponent<ActorManager>();
  EXPECT_TRUE(SpawnPointNeighborManager::GetSortedConnectionGraphsByNavmesh(SpawnPoint::MoveType::Boat).empty());
  // P0 and P5 share area 7, P1, P2 and P4 share area 3, and P3 is alone in area 9.
  const uint32_t areas[] = {7, 3, 3, 9, 3, 7};
  std::vector<SpawnPoint*> points;
  for (uint32_t area : areas) {
    SpawnPoint* p = Point(("P" + std::to_string(points.size())).c_str());
    p->closestBoatNavmeshArea = area;
    points.push_back(p);
  }
  // Switched off before the registry starts, which leaves area 7 with P0 only.
  points[5]->gameObject()->SetActive(false);
  registry->StartGame();
  const auto graphs = SpawnPointNeighborManager::GetSortedConnectionGraphsByNavmesh(SpawnPoint::MoveType::Boat);
  ASSERT_EQ(graphs.size(), 3u);
  EXPECT_EQ(graphs[0].areaId, 3u);
  EXPECT_EQ(graphs[0].ToString(), "SpawnPointConnectionGraph: P1, P2, P4");
  EXPECT_EQ(graphs[1].ToString(), "SpawnPointConnectionGraph: P0");  // the inactive P5 is left out
  EXPECT_EQ(graphs[2].GetRoot(), points[3]);
  // Asked from a given point, the graph has that point as its root and the rest follow in their
  // usual order: P4, then P1 and P2.
  const SpawnPointConnectionGraph g = SpawnPointNeighborManager::GetConnectionGraphByNavmesh(points[4], SpawnPoint::MoveType::Boat);
  EXPECT_EQ(g.GetRoot(), points[4]);
  EXPECT_EQ(g.ToString(), "SpawnPointConnectionGraph: P4, P1, P2");
  EXPECT_TRUE(SpawnPointNeighborManager::IsConnectedByNavmesh(points[1], points[2], SpawnPoint::MoveType::Boat));
  EXPECT_FALSE(SpawnPointNeighborManager::IsConnectedByNavmesh(points[0], points[3], SpawnPoint::MoveType::Boat));
}

TEST_F(Neighbors, TheConnectionCheckLogsBothAnswersAfterATenthOfASecond) {
  SpawnPoint* a = Point("A");
  SpawnPoint* b = Point("B");
  Connect(a, b, false, true);
  manager->StartGame();
  auto* check = GameObject::Create("Check")->AddComponent<SpawnPointConnection>();
  check->a = a;
  check->b = b;
  LogCapture log;
  // Four frames stay below the delay and the two further ones pass it.
  Step(4);
  EXPECT_FALSE(log.Contains("Connection test"));
  Step(2);
  EXPECT_TRUE(log.Contains("Connection test A to B)"));
  EXPECT_TRUE(log.Contains("Land? False"));
  EXPECT_TRUE(log.Contains("Water? True"));
}

}  // namespace
}  // namespace fp::test
