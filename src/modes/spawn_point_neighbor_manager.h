#pragma once
// The neighbour graph of the spawn points. The links are stored once, as records set in the level;
// at match start they become every point's neighbour lists and two all-pairs tables that say
// whether two points reach each other over land or over water. Separately, points that share one
// navigation area of a movement type are grouped into connection graphs.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "modes/spawn_point.h"

namespace fp {

// Spawn points that share one navigation area of a movement type; the first member is the root.
class SpawnPointConnectionGraph {
 public:
  SpawnPointConnectionGraph(SpawnPoint* root, uint32_t area) : areaId(area) { Add(root); }
  void Add(SpawnPoint* point) { spawns.emplace_back(point); }
  bool Contains(const SpawnPoint* point) const;
  SpawnPoint* GetRoot() const { return spawns.empty() ? nullptr : spawns.front().get(); }
  std::string ToString() const;

  std::vector<Ref<SpawnPoint>> spawns;
  uint32_t areaId = 0;
};

class SpawnPointNeighborManager : public SingletonComponent<SpawnPointNeighborManager, SingletonRule::LastWins> {
 public:
  using MoveType = SpawnPoint::MoveType;

  struct SpawnPointNeighbor {
    Ref<SpawnPoint> a;
    Ref<SpawnPoint> b;
    bool landConnection = true;
    bool waterConnection = true;
    // The link leads from a to b only.
    bool oneWay = false;
    // Both ends exist and are active and enabled.
    bool IsActive() const;
    template <class V>
    void Reflect(V& v) {
      v("a", a);
      v("b", b);
      v("landConnection", landConnection);
      v("waterConnection", waterConnection);
      v("oneWay", oneWay);
    }
  };
  using ConnectionTable = std::map<const SpawnPoint*, std::map<const SpawnPoint*, bool>>;

  // Match start: every point's neighbour lists, then the land and water tables.
  virtual void StartGame();
  // Rebuilds p's three neighbour lists and its connection counts from the active records.
  static void SetupNeighbors(SpawnPoint* p);

  static const SpawnPointNeighbor* GetNeighborInfo(const SpawnPoint* a, const SpawnPoint* b);
  static std::vector<SpawnPoint*> GetNeighborsIncludeDisabled(const SpawnPoint* p);
  static std::vector<SpawnPoint*> GetActiveNeighbors(const SpawnPoint* p);
  // True when either point is none; else whether a chain of passing links joins them.
  static bool HasLandConnection(const SpawnPoint* a, const SpawnPoint* b);
  static bool HasWaterConnection(const SpawnPoint* a, const SpawnPoint* b);

  static uint32_t GetClosestNavmeshArea(const SpawnPoint* p, MoveType t) { return p->GetClosestNavmeshArea(t); }
  static bool IsConnectedByNavmesh(const SpawnPoint* a, const SpawnPoint* b, MoveType t) {
    return a->GetClosestNavmeshArea(t) == b->GetClosestNavmeshArea(t);
  }
  static SpawnPointConnectionGraph GetConnectionGraphByNavmesh(SpawnPoint* p, MoveType t);
  // Graphs of the active spawn points by shared area, largest first.
  static std::vector<SpawnPointConnectionGraph> GetSortedConnectionGraphsByNavmesh(MoveType t);

  std::vector<SpawnPointNeighbor> neighbors;
  ConnectionTable landConnectionTable;
  ConnectionTable waterConnectionTable;
  std::vector<SpawnPoint*> floodSet;

  template <class V>
  void Reflect(V& v) {
    v("neighbors", neighbors);
  }

 private:
  using LinkTest = bool SpawnPointNeighbor::*;
  // The flag of the first record linking a and b in either order; no record: false.
  bool Test(const SpawnPoint* a, const SpawnPoint* b, LinkTest flag) const;
  ConnectionTable BuildConnectionTable(const std::vector<SpawnPoint*>& points, LinkTest flag);
  void Flood(SpawnPoint* from, LinkTest flag);
  static bool Lookup(const ConnectionTable& table, const SpawnPoint* a, const SpawnPoint* b);
};

}  // namespace fp
