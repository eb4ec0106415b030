#pragma once
// Navigation graphs: recast graphs (triangle nodes built from level geometry) and point graphs
// (free nodes joined by explicit connections). Costs and penalties are integers in the graph's
// integer space: 1000 units per metre.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector3.h"

namespace fp {

// Integer units per metre of every cost, penalty and connection length.
inline constexpr int NAV_INT_PRECISION = 1000;

// A node of a graph of a NavWorld: graph index and node index in it. Stays valid until the graph
// is scanned again, cleared or the node removed.
struct NavNodeRef {
  int graph = -1;
  int index = -1;
  bool valid() const { return graph >= 0 && index >= 0; }
  explicit operator bool() const { return valid(); }
  bool operator==(const NavNodeRef&) const = default;
};

// A directed connection to another node (possibly in another graph).
struct NavConnection {
  NavNodeRef target;
  uint32_t cost = 0;
  // Shared edge between two triangle nodes (the funnel walks through it), as seen from the source.
  bool hasPortal = false;
  Vector3 portalLeft;
  Vector3 portalRight;
};

// One node. Tag, penalty and walkability may be read by path searches on worker threads while the
// main thread changes them, so they are atomics; structure (position, connections) only changes
// while the world holds its exclusive lock.
class NavNode {
 public:
  NavNode() = default;
  NavNode(const NavNode& o);
  NavNode& operator=(const NavNode& o);

  uint32_t tag() const { return tag_.load(std::memory_order_relaxed); }
  void SetTag(uint32_t tag) { tag_.store(tag & 31u, std::memory_order_relaxed); }
  uint32_t penalty() const { return penalty_.load(std::memory_order_relaxed); }
  void SetPenalty(uint32_t penalty) { penalty_.store(penalty, std::memory_order_relaxed); }
  bool walkable() const { return walkable_.load(std::memory_order_relaxed); }
  void SetWalkable(bool walkable) { walkable_.store(walkable, std::memory_order_relaxed); }
  // Connected region id (flood fill over walkable nodes); 0 for unwalkable nodes.
  uint32_t area() const { return area_; }
  bool removed() const { return removed_; }

  const Vector3& position() const { return position_; }
  bool isTriangle() const { return isTriangle_; }
  // Triangle corners (only for triangle nodes).
  const Vector3& vertex(int i) const { return vertices_[i]; }
  // Triangle surface in integer units squared (1 m^2 = 1,000,000); 0 for point nodes.
  int64_t SurfaceArea() const;
  // Closest point of the node to p (triangle: on the triangle; point node: its position).
  Vector3 ClosestPoint(const Vector3& p) const;
  // True when p, seen from above (x, z), lies inside the triangle.
  bool ContainsPointXZ(const Vector3& p) const;
  // Uniform random point on the triangle from two numbers in [0, 1].
  Vector3 RandomPointOnSurface(float u, float v) const;
  const std::vector<NavConnection>& connections() const { return connections_; }

 private:
  friend class NavWorld;
  friend class NavGraph;
  friend class RecastGraph;
  friend class PointGraph;
  friend struct NavSerializer;
  friend struct RecastGraphInternals;
  Vector3 position_;
  Vector3 vertices_[3];
  bool isTriangle_ = false;
  bool removed_ = false;
  uint32_t area_ = 0;
  std::atomic<uint32_t> tag_{0};
  std::atomic<uint32_t> penalty_{0};
  std::atomic<bool> walkable_{true};
  std::vector<NavConnection> connections_;
};

enum class NavGraphType { Recast = 0, Point = 1 };

class NavGraph {
 public:
  virtual ~NavGraph() = default;
  virtual NavGraphType type() const = 0;
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int index() const { return index_; }
  int NodeCount() const { return static_cast<int>(nodes_.size()); }
  const std::vector<NavNode>& nodes() const { return nodes_; }

 protected:
  friend class NavWorld;
  friend struct NavSerializer;
  friend struct RecastGraphInternals;
  std::string name_;
  int index_ = -1;
  std::vector<NavNode> nodes_;
};

// ---- Geometry input of recast scans -------------------------------------------------------

// A triangle mesh in world space. `collider` tells a collider (rasterised by graphs that take
// colliders) from a render mesh (graphs that take meshes).
struct NavInputMesh {
  std::vector<Vector3> vertices;
  std::vector<int> triangles;
  int layer = 0;
  bool collider = true;
};

// Terrain heights on a regular grid: heights[z * width + x] above origin.y, samples `spacing` apart.
struct NavHeightField {
  Vector3 origin;
  int width = 0;
  int depth = 0;
  float spacing = 1.0f;
  std::vector<float> heights;
  int layer = 0;
};

enum class NavRasterize { Colliders, Meshes };

// What a recast scan rasterises. A physics layer supplies the level's colliders through this.
class NavGeometrySource {
 public:
  virtual ~NavGeometrySource() = default;
  // Appends every mesh of a layer in layerMask of the requested kind that may touch `worldBounds`.
  virtual void Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
                       std::vector<NavInputMesh>& out) const = 0;
};

// A fixed list of meshes and height fields (tests, tools, levels built in code).
class NavMeshListSource : public NavGeometrySource {
 public:
  std::vector<NavInputMesh> meshes;
  std::vector<NavHeightField> heightFields;
  void Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
               std::vector<NavInputMesh>& out) const override;
  // The triangles of a height field (two per grid cell).
  static NavInputMesh Triangulate(const NavHeightField& field);
  // An axis-aligned box as a closed mesh.
  static NavInputMesh Box(const Vector3& center, const Vector3& size, int layer = 0);
};

// ---- Recast graph ------------------------------------------------------------------------

struct RecastGraphSettings {
  Vector3 forcedBoundsCenter;
  Vector3 forcedBoundsSize{100, 20, 100};
  Vector3 rotation;  // Euler degrees; the box is built in its own frame
  bool useTiles = true;
  int tileSize = 128;  // voxels per tile side
  float cellSize = 0.5f;
  float cellHeight = 0.2f;
  float characterRadius = 0.5f;
  float walkableHeight = 2.0f;
  float walkableClimb = 0.5f;
  float maxSlope = 30.0f;
  int layerMask = -1;
  NavRasterize rasterize = NavRasterize::Colliders;
  float minRegionSize = 10.0f;   // voxels^2: smaller islands are dropped
  float maxEdgeLength = 20.0f;   // metres
  float maxEdgeError = 2.0f;     // voxels
};

class RecastGraph : public NavGraph {
 public:
  RecastGraphSettings settings;
  NavGraphType type() const override { return NavGraphType::Recast; }
  // World-space bounds of the rotated box.
  Bounds WorldBounds() const;
  // Number of tiles along x and z that a scan makes.
  void TileCount(int& tilesX, int& tilesZ) const;
  ~RecastGraph() override;

 private:
  friend class NavWorld;
  friend struct NavSerializer;
  friend struct RecastGraphInternals;
  // Spatial grid over node bounds (x, z) for nearest-node queries.
  Vector3 gridMin_;
  float gridCell_ = 8.0f;
  int gridW_ = 0, gridH_ = 0;
  std::vector<int> gridStart_;   // gridW*gridH+1 offsets into gridItems_
  std::vector<int> gridItems_;
  void BuildGrid();
  // The Detour mesh of the last scan (absent after loading from bytes) and node -> polygon ref.
  std::shared_ptr<void> detour_;
  std::vector<uint32_t> polyRefs_;
};

class PointGraph : public NavGraph {
 public:
  NavGraphType type() const override { return NavGraphType::Point; }
};

}  // namespace fp
