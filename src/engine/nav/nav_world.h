#pragma once
// The navigation world: an ordered list of graphs (bit i of a graph mask = graph i), nearest-node
// queries, box updates of tags, penalties and walkability, step-wise scans, serialisation to
// bytes, and A* path searches over the nodes of all graphs (synchronous or on worker threads).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/nav/nav_graph.h"
#include "engine/runtime/std_function.h"

namespace fp {

class NavWorld;

// A failed scan, load or request; the message names what failed.
class NavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct NavNearestConstraint {
  int graphMask = -1;        // bit i: graph i may answer
  int tagMask = -1;          // bit t: nodes tagged t may answer
  bool walkableOnly = true;
  float maxDistance = std::numeric_limits<float>::infinity();
};

struct NavNearest {
  NavNodeRef node;
  Vector3 position;  // the query point clamped onto the node
  float distance = std::numeric_limits<float>::infinity();
  explicit operator bool() const { return node.valid(); }
};

// An oriented box; a point is inside when its local coordinates lie strictly within the half size.
struct NavBox {
  Vector3 center;
  Quaternion rotation = Quaternion::identity();
  Vector3 size{1, 1, 1};
  bool Contains(const Vector3& p) const;
};

// Changes applied to every node whose position lies in `box`.
struct GraphUpdate {
  NavBox box;
  int graphMask = -1;
  bool modifyWalkability = false;
  bool setWalkability = true;
  bool modifyTag = false;
  uint32_t setTag = 0;
  int64_t addPenalty = 0;  // added to each node's penalty, clamped to 0..UINT32_MAX
};

// What an update replaced, so that it can be undone.
struct GraphUpdateUndo {
  struct Entry {
    NavNodeRef node;
    uint32_t tag;
    uint32_t penalty;
    bool walkable;
  };
  std::vector<Entry> entries;
};

// Registered modifiers hear of finished scans and graph updates (on the main thread).
class NavGraphModifier {
 public:
  virtual ~NavGraphModifier() = default;
  virtual void OnPostScan(NavWorld&) {}
  virtual void OnGraphsUpdated(NavWorld&) {}
};

struct NavProgress {
  float progress = 0;
  std::string description;
};

// A scan done one step (one tile) at a time. Step() throws NavError when a build fails.
class NavScan {
 public:
  NavScan(NavScan&&) noexcept;
  NavScan& operator=(NavScan&&) noexcept;
  ~NavScan();
  bool done() const;
  NavProgress Step();
  // Steps until done; returns the last progress.
  NavProgress Run();

 private:
  friend class NavWorld;
  struct State;
  explicit NavScan(std::unique_ptr<State> s);
  std::unique_ptr<State> state_;
};

enum class PathEndMode {
  Original,       // the requested point itself
  ClosestOnNode,  // the requested point clamped onto the nearest node
  NodeCenter,     // the nearest node's position
};

struct PathRequest {
  Vector3 start;
  Vector3 end;
  int graphMask = -1;        // graphs the start and end nodes are taken from
  int traversableTags = -1;  // bit t: nodes tagged t may be entered
  std::array<int, 32> tagPenalties{};  // added to the cost of entering a node with that tag
  PathEndMode startMode = PathEndMode::ClosestOnNode;
  PathEndMode endMode = PathEndMode::ClosestOnNode;
};

// A path away from a point: the search walks outward from `start`, drawn towards the side away
// from `avoid` by `aimStrength`, and ends at the first node whose path cost reaches
// `searchLength` plus a random part of `spread` (cost units: 1000 per metre).
struct FleeRequest {
  Vector3 start;
  Vector3 avoid;
  int searchLength = 10000;
  int spread = 4000;
  float aimStrength = 1.0f;
  uint32_t seed = 1;  // picks the spread
  int graphMask = -1;
  int traversableTags = -1;
  std::array<int, 32> tagPenalties{};
};

struct NavPath {
  struct Node {
    NavNodeRef node;
    uint32_t tag = 0;
    Vector3 position;
  };
  bool error = true;
  std::string errorLog;
  std::vector<Vector3> vectorPath;
  std::vector<Node> path;
  uint64_t totalCost = 0;
  Vector3 originalStartPoint;
  Vector3 originalEndPoint;
};

class NavWorld {
 public:
  // threadCount: 0 runs StartPath searches on the caller's thread; -1 or -2 picks one worker
  // per processor core (at least 2); n > 0 gives n workers.
  explicit NavWorld(int threadCount = 0);
  ~NavWorld();
  NavWorld(const NavWorld&) = delete;
  NavWorld& operator=(const NavWorld&) = delete;

  void SetThreadCount(int threadCount);
  int threadCount() const;

  // ---- graphs
  void SetGeometrySource(std::shared_ptr<const NavGeometrySource> source);
  RecastGraph& AddRecastGraph(std::string name, const RecastGraphSettings& settings);
  PointGraph& AddPointGraph(std::string name);
  void ClearGraphs();
  int GraphCount() const;
  NavGraph* graph(int index) const;
  // Null for an invalid or removed node. The pointer lives until the next structural change.
  NavNode* Node(NavNodeRef ref) const;
  // Calls fn(ref, node) for every live node of the graphs in graphMask.
  void ForEachNode(int graphMask, const std::function<void(NavNodeRef, NavNode&)>& fn) const;

  // ---- point-graph editing and connections (any graph)
  NavNodeRef AddNode(PointGraph& graph, const Vector3& position);
  void MoveNode(NavNodeRef node, const Vector3& position);
  void RemoveNode(NavNodeRef node);  // also drops every connection to it
  void AddConnection(NavNodeRef from, NavNodeRef to, uint32_t cost);  // replaces an existing one
  void RemoveConnection(NavNodeRef from, NavNodeRef to);
  void ClearConnections(NavNodeRef node);  // outgoing and incoming
  bool HasConnection(NavNodeRef from, NavNodeRef to) const;

  // ---- queries and updates
  NavNearest GetNearest(const Vector3& position, const NavNearestConstraint& constraint = {}) const;
  GraphUpdateUndo UpdateGraphs(const GraphUpdate& update);
  void RevertGraphUpdate(const GraphUpdateUndo& undo);
  // Recomputes the connected-area ids of all nodes.
  void FloodFill();

  void AddModifier(NavGraphModifier* modifier);
  void RemoveModifier(NavGraphModifier* modifier);

  // ---- scans
  NavScan ScanAsync();                  // every recast graph
  NavScan ScanAsync(int graphIndex);    // one graph: descriptions say "Scanning graph 1 of 1"
  void Scan();
  bool isScanning() const;
  float lastScanTime() const;  // seconds

  // ---- serialisation (own format: magic, version, checksum; every count checked)
  static constexpr uint32_t SERIAL_VERSION = 1;
  std::vector<uint8_t> SerializeGraphs(bool withSettings = true) const;
  // Replaces all graphs; throws NavError naming what failed and then leaves the graphs unchanged.
  void DeserializeGraphs(std::span<const uint8_t> bytes);

  // ---- paths
  // Searches on the calling thread.
  NavPath FindPath(const PathRequest& request) const;
  // Where a flee search from the request's start ends: that node and its point nearest the aim (none when no
  // walkable node is near the start).
  NavNearest FindFleeGoal(const FleeRequest& request) const;
  // A new seed for a flee request's spread: the world's own count of them, so that the spreads
  // of a match depend on the requests made in it and not on what ran before in the program.
  uint32_t NextFleeSeed();
  // A flee path on the calling thread: the ordinary search to FindFleeGoal's point.
  NavPath FindFleePath(const FleeRequest& request) const;
  // Searches on a worker (or at once with 0 threads); onDone runs on that worker thread.
  void StartPath(PathRequest request, std::function<void(NavPath&&)> onDone);
  // Blocks until every queued search has finished.
  void WaitForIdle();

  struct Impl;

 private:
  friend struct NavSerializer;
  friend struct RecastGraphInternals;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fp
