/*
 * Provides the geometry of navigation graphs: queries on single nodes, input meshes collected for
 * a world box, and a graph's bounds, tile count and lookup grid. Nodes are either triangles or
 * plain points, and the queries branch on that first. BuildGrid derives its cell lists from the
 * node vertices, so it has to run again after those change.
 */
#include "engine/nav/nav_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

namespace fp {

// The atomic members cannot be copied by a default constructor, so the copy goes through the
// assignment below.
NavNode::NavNode(const NavNode& o) { *this = o; }

NavNode& NavNode::operator=(const NavNode& o) {
  position_ = o.position_;
  for (int i = 0; i < 3; ++i) vertices_[i] = o.vertices_[i];
  isTriangle_ = o.isTriangle_;
  removed_ = o.removed_;
  area_ = o.area_;
  // Tag, penalty and walkability are stored one by one, so a concurrent reader may see a mix of
  // old and new values.
  tag_.store(o.tag(), std::memory_order_relaxed);
  penalty_.store(o.penalty(), std::memory_order_relaxed);
  walkable_.store(o.walkable(), std::memory_order_relaxed);
  connections_ = o.connections_;
  return *this;
}

int64_t NavNode::SurfaceArea() const {
  if (!isTriangle_) return 0;
  // The cross product's length is twice the area: legs of 2 and 3 at a right angle give 6, hence
  // an area of 3. The precision factor applies twice because an area scales with the square of
  // length.
  Vector3 c = Vector3::Cross(vertices_[1] - vertices_[0], vertices_[2] - vertices_[0]);
  double m2 = 0.5 * static_cast<double>(c.magnitude());
  return static_cast<int64_t>(std::llround(m2 * NAV_INT_PRECISION * NAV_INT_PRECISION));
}

// Closest point on triangle abc to p (by Voronoi regions of the triangle's features).
static Vector3 ClosestOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
  Vector3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  Vector3 bp = p - b;
  float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  // Beside edge ab, the point is projected onto it. With a (0,0,0), b (4,0,0), c (0,0,4) and p
  // (1,0,-2), d1 is 4 and d3 is -12, so the fraction is 4/16 and the result (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  Vector3 cp = p - c;
  float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // The projection falls inside the triangle here. Dividing by the sum turns the three values into
  // weights that add up to one, with the weight of a implied.
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 NavNode::ClosestPoint(const Vector3& p) const {
  if (!isTriangle_) return position_;
  return ClosestOnTriangle(p, vertices_[0], vertices_[1], vertices_[2]);
}

// Height is ignored. The three edge tests must agree in sign, which accepts either winding, and a
// zero counts as inside, so points on an edge belong to both neighbours.
bool NavNode::ContainsPointXZ(const Vector3& p) const {
  if (!isTriangle_) return false;
  auto side = [&](const Vector3& a, const Vector3& b) {
    return (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
  };
  float s0 = side(vertices_[0], vertices_[1]);
  float s1 = side(vertices_[1], vertices_[2]);
  float s2 = side(vertices_[2], vertices_[0]);
  return (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
}

Vector3 NavNode::RandomPointOnSurface(float u, float v) const {
  if (!isTriangle_) return position_;
  // Pairs beyond the diagonal would leave the triangle, so they are mirrored back: (0.8, 0.6)
  // becomes (0.2, 0.4). Even input over the unit square stays even over the triangle.
  if (u + v > 1) {
    u = 1 - u;
    v = 1 - v;
  }
  return vertices_[0] + (vertices_[1] - vertices_[0]) * u + (vertices_[2] - vertices_[0]) * v;
}

// ---- geometry sources

void NavMeshListSource::Collect(const Bounds& worldBounds, int layerMask, NavRasterize kind,
                                std::vector<NavInputMesh>& out) const {
  Vector3 lo = worldBounds.min(), hi = worldBounds.max();
  // The range check comes first because shifting by a negative count or by 32 is undefined.
  auto inMask = [&](int layer) { return layer >= 0 && layer < 32 && (layerMask & (1 << layer)) != 0; };
  for (const NavInputMesh& m : meshes) {
    if (!inMask(m.layer) || m.collider != (kind == NavRasterize::Colliders)) continue;
    if (m.vertices.empty()) continue;
    Vector3 mlo = m.vertices[0], mhi = m.vertices[0];
    for (const Vector3& v : m.vertices) {
      mlo = Vector3::Min(mlo, v);
      mhi = Vector3::Max(mhi, v);
    }
    // Only boxes are compared, and touching counts as overlap. A mesh that passes is copied whole,
    // not clipped to the bounds.
    if (mhi.x < lo.x || mlo.x > hi.x || mhi.y < lo.y || mlo.y > hi.y || mhi.z < lo.z || mlo.z > hi.z) continue;
    out.push_back(m);
  }
  // Terrain counts as both a collider and a mesh.
  for (const NavHeightField& f : heightFields)
    if (inMask(f.layer)) out.push_back(Triangulate(f));
}

NavInputMesh NavMeshListSource::Triangulate(const NavHeightField& f) {
  NavInputMesh m;
  m.layer = f.layer;
  // A field too small for one quad, or with too few heights, gives a mesh without vertices.
  // Testing the sizes first keeps negative values out of the unsigned product.
  if (f.width < 2 || f.depth < 2 || f.heights.size() < static_cast<size_t>(f.width) * f.depth) return m;
  m.vertices.reserve(static_cast<size_t>(f.width) * f.depth);
  for (int z = 0; z < f.depth; ++z)
    for (int x = 0; x < f.width; ++x)
      m.vertices.push_back(f.origin + Vector3(x * f.spacing, f.heights[z * f.width + x], z * f.spacing));
  m.triangles.reserve(static_cast<size_t>(f.width - 1) * (f.depth - 1) * 6);
  for (int z = 0; z + 1 < f.depth; ++z) {
    for (int x = 0; x + 1 < f.width; ++x) {
      // With a width of 3, the first quad has i = 0 and yields the triangles (0, 3, 1) and (1, 3,
      // 4).
      int i = z * f.width + x;
      // Wound so that the up face is seen clockwise from above (Recast's walkable side).
      m.triangles.insert(m.triangles.end(), {i, i + f.width, i + 1, i + 1, i + f.width, i + f.width + 1});
    }
  }
  return m;
}

NavInputMesh NavMeshListSource::Box(const Vector3& center, const Vector3& size, int layer) {
  NavInputMesh m;
  m.layer = layer;
  Vector3 h = size * 0.5f;
  // The bits of i pick the sides: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is therefore +x,
  // -y, +z, and the face table relies on this numbering.
  for (int i = 0; i < 8; ++i)
    m.vertices.push_back(center + Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Faces wound clockwise seen from outside.
  const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {0, 2, 3, 1}, {4, 5, 7, 6}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& f : faces) m.triangles.insert(m.triangles.end(), {f[0], f[1], f[2], f[0], f[2], f[3]});
  return m;
}

// ---- recast graph

Bounds RecastGraph::WorldBounds() const {
  Quaternion q = Quaternion::Euler(settings.rotation);
  Vector3 h = settings.forcedBoundsSize * 0.5f;
  Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
  for (int i = 0; i < 8; ++i) {
    // The box turns about its own centre, and the result is the axis-aligned box around all eight
    // turned corners, so it can be larger than the forced bounds.
    Vector3 c = settings.forcedBoundsCenter + q * Vector3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    lo = Vector3::Min(lo, c);
    hi = Vector3::Max(hi, c);
  }
  Bounds b;
  b.SetMinMax(lo, hi);
  return b;
}

void RecastGraph::TileCount(int& tilesX, int& tilesZ) const {
  // Cells are rounded to the nearest, tiles upwards: a size of 100 with cells of 0.5 gives 200
  // cells, and tiles of 128 cells then give (200 + 127) / 128 = 2.
  int vx = static_cast<int>(std::abs(settings.forcedBoundsSize.x) / settings.cellSize + 0.5f);
  int vz = static_cast<int>(std::abs(settings.forcedBoundsSize.z) / settings.cellSize + 0.5f);
  if (!settings.useTiles) {
    tilesX = tilesZ = 1;
    return;
  }
  int ts = std::max(1, settings.tileSize);
  tilesX = std::max(1, (vx + ts - 1) / ts);
  tilesZ = std::max(1, (vz + ts - 1) / ts);
}

RecastGraph::~RecastGraph() = default;

namespace {

// The grid cell of an offset from the grid's corner, clamped to the grid; NaN and huge offsets
// (from damaged graph bytes) land on an edge instead of overflowing the conversion to int.
int CellOf(float offset, float cell, int count) {
  float c = offset / cell;
  // Written as a negation so that NaN, which fails every comparison, goes to cell 0 along with
  // negative offsets.
  if (!(c >= 0.0f)) return 0;
  if (c >= static_cast<float>(count - 1)) return count - 1;
  return static_cast<int>(c);
}

}  // namespace

void RecastGraph::BuildGrid() {
  gridStart_.clear();
  gridItems_.clear();
  gridW_ = gridH_ = 0;
  if (nodes_.empty()) return;
  Vector3 lo = Vector3::positiveInfinity(), hi = Vector3::negativeInfinity();
  for (const NavNode& n : nodes_)
    for (int i = 0; i < 3; ++i) {
      const Vector3& v = n.vertices_[i];
      // One NaN or infinite vertex would spoil the extent, so such vertices are left out of it;
      // their nodes are still listed in clamped cells.
      if (!std::isfinite(v.x) || !std::isfinite(v.z)) continue;
      lo = Vector3::Min(lo, v);
      hi = Vector3::Max(hi, v);
    }
  if (!(lo.x <= hi.x && lo.z <= hi.z)) lo = hi = Vector3();
  // About four triangles per cell on average, at least a metre.
  const size_t count = nodes_.size();
  float extent = std::max(hi.x - lo.x, hi.z - lo.z);
  // For 400 nodes over 100 by 100, this is the square root of 10000 * 4 / 400, a cell of 10.
  float cell = std::max(1.0f, std::sqrt(std::max(1.0f, (hi.x - lo.x) * (hi.z - lo.z)) * 4.0f / count));
  // Long, thin areas would otherwise get very many cells along one side; this holds each side to
  // about 1025.
  cell = std::max(cell, extent / 1024.0f);
  struct Span {
    int x0, x1, z0, z1;
  };
  std::vector<Span> spans(count);
  // Large triangles are listed in every cell they cover, so many of them over one area would
  // cost quadratic memory: the cells grow until the lists hold at most a few entries per node.
  const int64_t maxItems = 8 * static_cast<int64_t>(count) + 1024;
  // For 1000 nodes the limit is 9024 entries. Doubling the cell ends at the latest with a single
  // cell, where each node has one entry.
  while (true) {
    gridW_ = std::max(1, CellOf(hi.x - lo.x, cell, 1 << 20) + 1);
    gridH_ = std::max(1, CellOf(hi.z - lo.z, cell, 1 << 20) + 1);
    int64_t items = 0;
    for (size_t ni = 0; ni < count; ++ni) {
      const Vector3* v = nodes_[ni].vertices_;
      Span& sp = spans[ni];
      // A span covers the triangle's bounding rectangle, so a cell may list nodes that do not
      // actually touch it.
      sp.x0 = CellOf(std::min({v[0].x, v[1].x, v[2].x}) - lo.x, cell, gridW_);
      sp.x1 = CellOf(std::max({v[0].x, v[1].x, v[2].x}) - lo.x, cell, gridW_);
      sp.z0 = CellOf(std::min({v[0].z, v[1].z, v[2].z}) - lo.z, cell, gridH_);
      sp.z1 = CellOf(std::max({v[0].z, v[1].z, v[2].z}) - lo.z, cell, gridH_);
      items += int64_t(sp.x1 - sp.x0 + 1) * (sp.z1 - sp.z0 + 1);
    }
    if (items <= maxItems || (gridW_ == 1 && gridH_ == 1)) break;
    cell *= 2.0f;
  }
  gridMin_ = lo;
  gridCell_ = cell;
  // The extra last count stays zero and gives gridStart_ a closing entry. Counts of 2, 0 and 3
  // become starts 0, 2, 2, 5, so cell i owns the items from gridStart_[i] up to gridStart_[i + 1].
  std::vector<int> counts(static_cast<size_t>(gridW_) * gridH_ + 1, 0);
  for (const Span& sp : spans)
    for (int z = sp.z0; z <= sp.z1; ++z)
      for (int x = sp.x0; x <= sp.x1; ++x) ++counts[static_cast<size_t>(z) * gridW_ + x];
  gridStart_.assign(counts.size(), 0);
  for (size_t i = 1; i < counts.size(); ++i) gridStart_[i] = gridStart_[i - 1] + counts[i - 1];
  gridItems_.assign(static_cast<size_t>(gridStart_.back()), 0);
  // The write positions are a separate copy, since advancing gridStart_ itself would destroy the
  // cell boundaries. Nodes are placed in index order, so each cell's list is ascending.
  std::vector<int> fill(gridStart_.begin(), gridStart_.end() - 1);
  for (size_t ni = 0; ni < count; ++ni) {
    const Span& sp = spans[ni];
    for (int z = sp.z0; z <= sp.z1; ++z)
      for (int x = sp.x0; x <= sp.x1; ++x) gridItems_[static_cast<size_t>(fill[static_cast<size_t>(z) * gridW_ + x]++)] = static_cast<int>(ni);
  }
}

}  // namespace fp
