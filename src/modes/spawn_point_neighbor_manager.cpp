/*
 * Turns the level's list of neighbour records into per-point neighbour lists and into tables that
 * say which points can reach each other by land or water, directly or through others. StartGame
 * must fill the lists of all points before it builds the tables, since the flood fill walks those
 * lists. The connection queries afterwards only look up the finished tables. Separately, points
 * can be grouped into graphs by the navigation area they share, without using the records.
 */
#include "modes/spawn_point_neighbor_manager.h"

#include <algorithm>

#include "actors/actor_manager.h"
#include "engine/scene/find_objects.h"

namespace fp {

namespace {

bool ActiveAndEnabled(const SpawnPoint* p) { return p && p->enabled() && p->gameObject()->activeInHierarchy(); }

bool Holds(const std::vector<SpawnPoint*>& list, const SpawnPoint* p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

// The spawn points of the registry that are active in the scene, in the registry's order.
std::vector<SpawnPoint*> ActiveRegistryPoints() {
  // Stays empty when there is no actor manager, so the graph functions need no check of their own.
  std::vector<SpawnPoint*> out;
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : am->spawnPoints)
      if (sp && sp->gameObject()->activeInHierarchy()) out.push_back(sp.get());
  return out;
}

}  // namespace

// ---- connection graphs

bool SpawnPointConnectionGraph::Contains(const SpawnPoint* point) const {
  return std::any_of(spawns.begin(), spawns.end(), [point](const Ref<SpawnPoint>& s) { return s.get() == point; });
}

std::string SpawnPointConnectionGraph::ToString() const {
  std::string s = "SpawnPointConnectionGraph: ";
  bool first = true;
  for (const Ref<SpawnPoint>& p : spawns) {
    if (!first) s += ", ";
    first = false;
    s += p ? p->shortName : std::string();
  }
  return s;
}

SpawnPointConnectionGraph SpawnPointNeighborManager::GetConnectionGraphByNavmesh(SpawnPoint* p, MoveType t) {
  const uint32_t area = p->GetClosestNavmeshArea(t);
  SpawnPointConnectionGraph g(p, area);
  // The start point is already given to the graph's constructor, so it is skipped here.
  for (SpawnPoint* sp : ActiveRegistryPoints())
    if (sp != p && sp->GetClosestNavmeshArea(t) == area) g.Add(sp);
  return g;
}

// Each point joins the graph whose root has the same area, or starts a new one as its root. Areas
// 5, 7, 7 give one graph for 5 and one for 7 with two points, and the larger one is returned
// first. Graphs of equal size keep the registry's order.
std::vector<SpawnPointConnectionGraph> SpawnPointNeighborManager::GetSortedConnectionGraphsByNavmesh(MoveType t) {
  std::vector<SpawnPointConnectionGraph> graphs;
  for (SpawnPoint* sp : ActiveRegistryPoints()) {
    const uint32_t area = sp->GetClosestNavmeshArea(t);
    auto it = std::find_if(graphs.begin(), graphs.end(), [&](const SpawnPointConnectionGraph& g) {
      return g.GetRoot() && g.GetRoot()->GetClosestNavmeshArea(t) == area;
    });
    if (it != graphs.end())
      it->Add(sp);
    else
      graphs.emplace_back(sp, area);
  }
  std::stable_sort(graphs.begin(), graphs.end(), [](const SpawnPointConnectionGraph& a, const SpawnPointConnectionGraph& b) {
    return a.spawns.size() > b.spawns.size();
  });
  return graphs;
}

// ---- neighbour records

bool SpawnPointNeighborManager::SpawnPointNeighbor::IsActive() const {
  return ActiveAndEnabled(a.get()) && ActiveAndEnabled(b.get());
}

void SpawnPointNeighborManager::StartGame() {
  std::vector<SpawnPoint*> points = FindObjectsOfType<SpawnPoint>();
  for (SpawnPoint* p : points) SetupNeighbors(p);
  landConnectionTable = BuildConnectionTable(points, &SpawnPointNeighbor::landConnection);
  waterConnectionTable = BuildConnectionTable(points, &SpawnPointNeighbor::waterConnection);
}

// Clears the lists first, so it can be run again for a point. A one-way record leads from a to b:
// both ends list each other in allNeighbors, but only a gets an outgoing neighbour and only a
// counts the connection. For a one-way land record, a has one land connection and b has none.
void SpawnPointNeighborManager::SetupNeighbors(SpawnPoint* p) {
  if (!p) return;
  p->allNeighbors.clear();
  p->outgoingNeighbors.clear();
  p->incomingNeighbors.clear();
  int air = 0, land = 0, water = 0;
  auto count = [&](const SpawnPointNeighbor& r) {
    // Every counted record is an air connection, whatever its land and water flags say; each flag
    // adds 0 or 1.
    ++air;
    land += r.landConnection;
    water += r.waterConnection;
  };
  if (SpawnPointNeighborManager* m = instance.get()) {
    for (const SpawnPointNeighbor& r : m->neighbors) {
      if (!r.IsActive()) continue;
      if (r.a.get() == p) {
        SpawnPoint* q = r.b.get();
        p->allNeighbors.emplace_back(q);
        p->outgoingNeighbors.emplace_back(q);
        if (!r.oneWay) p->incomingNeighbors.emplace_back(q);
        count(r);
      } else if (r.b.get() == p) {
        SpawnPoint* q = r.a.get();
        p->allNeighbors.emplace_back(q);
        p->incomingNeighbors.emplace_back(q);
        if (!r.oneWay) {
          p->outgoingNeighbors.emplace_back(q);
          count(r);
        }
      }
    }
  }
  p->nAirConnections = air;
  p->nLandConnections = land;
  p->nWaterConnections = water;
}

// Direction matters here: a one-way record is found only when asked from a to b. The pointer
// refers into the manager's own list, so it must not be kept across changes to that list.
const SpawnPointNeighborManager::SpawnPointNeighbor* SpawnPointNeighborManager::GetNeighborInfo(const SpawnPoint* a,
                                                                                                const SpawnPoint* b) {
  SpawnPointNeighborManager* m = instance.get();
  if (!m) return nullptr;
  for (const SpawnPointNeighbor& r : m->neighbors) {
    if (r.a.get() == a && r.b.get() == b) return &r;
    if (!r.oneWay && r.a.get() == b && r.b.get() == a) return &r;
  }
  return nullptr;
}

// Ignores direction, so both ends of a one-way record see each other. Records with an unset end
// are skipped, which keeps null out of the result.
std::vector<SpawnPoint*> SpawnPointNeighborManager::GetNeighborsIncludeDisabled(const SpawnPoint* p) {
  std::vector<SpawnPoint*> out;
  SpawnPointNeighborManager* m = instance.get();
  if (!m || !p) return out;
  for (const SpawnPointNeighbor& r : m->neighbors) {
    if (!r.a || !r.b) continue;
    if (r.a.get() == p) out.push_back(r.b.get());
    else if (r.b.get() == p) out.push_back(r.a.get());
  }
  return out;
}

std::vector<SpawnPoint*> SpawnPointNeighborManager::GetActiveNeighbors(const SpawnPoint* p) {
  std::vector<SpawnPoint*> out = GetNeighborsIncludeDisabled(p);
  std::erase_if(out, [](const SpawnPoint* q) { return !ActiveAndEnabled(q); });
  return out;
}

// ---- connection tables

bool SpawnPointNeighborManager::Test(const SpawnPoint* a, const SpawnPoint* b, LinkTest flag) const {
  // Matches in either direction, and the first record for the pair decides, even if its flag is
  // false. The member pointer selects land or water, so one walk serves both tables.
  for (const SpawnPointNeighbor& r : neighbors)
    if ((r.a.get() == a && r.b.get() == b) || (r.a.get() == b && r.b.get() == a)) return r.*flag;
  return false;
}

void SpawnPointNeighborManager::Flood(SpawnPoint* from, LinkTest flag) {
  // A copy: the walk must not see the lists change, and a destroyed neighbour reads as none.
  const std::vector<Ref<SpawnPoint>> next = from->allNeighbors;
  for (const Ref<SpawnPoint>& r : next) {
    SpawnPoint* n = r.get();
    if (!n || Holds(floodSet, n) || !Test(from, n, flag)) continue;
    // The point is added before the recursion; otherwise a ring of points would be walked without
    // end.
    floodSet.push_back(n);
    Flood(n, flag);
  }
}

SpawnPointNeighborManager::ConnectionTable SpawnPointNeighborManager::BuildConnectionTable(
    const std::vector<SpawnPoint*>& points, LinkTest flag) {
  ConnectionTable table;
  // Fills in every pair first, so a point without links is still connected to itself and to
  // nothing else.
  for (const SpawnPoint* r : points)
    for (const SpawnPoint* s : points) table[r][s] = r == s;
  std::vector<SpawnPoint*> visited;
  for (SpawnPoint* r : points) {
    // A point reached by an earlier flood already has its whole group entered in the table, so it
    // needs no walk of its own.
    if (Holds(visited, r)) continue;
    floodSet.clear();
    // The start point is not put in by hand; it gets in when a neighbour's walk leads back to it.
    // With records A-B and B-C, the flood from A collects B, A, C. A point without such links
    // leaves the set empty.
    Flood(r, flag);
    // Links the whole group pairwise and in both directions, so A and C count as connected
    // although no record joins them.
    for (const SpawnPoint* x : floodSet)
      for (const SpawnPoint* y : floodSet)
        if (x != y) table[x][y] = true;
    visited.insert(visited.end(), floodSet.begin(), floodSet.end());
  }
  return table;
}

// Uses find rather than indexing, so a point that was not in the scene when the table was built
// answers false instead of gaining an entry.
bool SpawnPointNeighborManager::Lookup(const ConnectionTable& table, const SpawnPoint* a, const SpawnPoint* b) {
  auto row = table.find(a);
  if (row == table.end()) return false;
  auto it = row->second.find(b);
  return it != row->second.end() && it->second;
}

bool SpawnPointNeighborManager::HasLandConnection(const SpawnPoint* a, const SpawnPoint* b) {
  // A missing point places no restriction and answers true, while a missing manager answers false.
  // The water query follows the same rule.
  if (!a || !b) return true;
  SpawnPointNeighborManager* m = instance.get();
  return m && Lookup(m->landConnectionTable, a, b);
}

bool SpawnPointNeighborManager::HasWaterConnection(const SpawnPoint* a, const SpawnPoint* b) {
  if (!a || !b) return true;
  SpawnPointNeighborManager* m = instance.get();
  return m && Lookup(m->waterConnectionTable, a, b);
}

}  // namespace fp
