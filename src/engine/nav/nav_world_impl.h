#pragma once
// Internal state of NavWorld, shared by its .cpp files (not a public header).
#include <condition_variable>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <thread>

#include "engine/nav/nav_world.h"

class dtNavMesh;

namespace fp {

struct NavWorld::Impl {
  NavWorld* owner = nullptr;
  std::vector<std::unique_ptr<NavGraph>> graphs;
  std::shared_ptr<const NavGeometrySource> source;
  std::vector<NavGraphModifier*> modifiers;
  int activeScans = 0;
  // Expires with the world, so a scan still held elsewhere knows not to touch it.
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);
  float lastScanTime = 0;
  uint32_t fleeRequests = 0;

  // Searches hold it shared; every structural change (scan results, point-graph edits,
  // connections, loads) holds it exclusively.
  mutable std::shared_mutex structure;
  // Flat node ids for searches: graphOffset[g] + index.
  std::vector<int> graphOffset;
  int totalNodes = 0;
  void RebuildOffsets();

  // Worker pool.
  int threadCount = 0;
  std::vector<std::thread> workers;
  std::mutex queueMutex;
  std::condition_variable queueCv;
  std::condition_variable idleCv;
  struct Job {
    PathRequest request;
    std::function<void(NavPath&&)> onDone;
  };
  std::deque<Job> queue;
  int busy = 0;
  bool stopping = false;
  void StartWorkers(int count);
  void StopWorkers();
  void WorkerLoop(NavWorld* world);

  // Drops connections of every graph into graph g (its nodes are being replaced).
  void DropConnectionsInto(int g);
};

// Access to a recast graph's Detour mesh for tools and benchmarks that compare with Detour.
struct RecastGraphInternals {
  static const dtNavMesh* DetourMesh(const RecastGraph& g) {
    return static_cast<const dtNavMesh*>(g.detour_.get());
  }
  static uint32_t PolyRef(const RecastGraph& g, int node) { return g.polyRefs_[node]; }
  static int NodeOfPoly(const RecastGraph& g, uint32_t ref);
  static NavNode Triangle(const Vector3& a, const Vector3& b, const Vector3& c) {
    NavNode n;
    n.isTriangle_ = true;
    n.vertices_[0] = a;
    n.vertices_[1] = b;
    n.vertices_[2] = c;
    n.position_ = (a + b + c) / 3.0f;
    return n;
  }
  static std::vector<NavConnection>& Connections(NavNode& n) { return n.connections_; }
  static void Install(RecastGraph& g, std::vector<NavNode>&& nodes, std::vector<uint32_t>&& refs,
                      std::shared_ptr<void> detour) {
    g.nodes_ = std::move(nodes);
    g.polyRefs_ = std::move(refs);
    g.detour_ = std::move(detour);
    g.BuildGrid();
  }
};

}  // namespace fp
