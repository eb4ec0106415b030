// The terrain's heightfield shape, its ray walk and its walk of the triangles in a box.
//
// Bullet's heightfield raycast walks the cells under the ray in ray order (through blocks of cells
// whose height bounds the ray crosses, when the ray is long) and hands each cell's two triangles to
// the triangle callback, building every vertex through a virtual height look-up and a scaling. The
// walk below visits the same cells in the same order with the same arithmetic, and tests each
// cell's triangles with the callback's own arithmetic, so that the nearest hit (fraction, normal,
// cell) comes out bit for bit the same. What it saves: the vertices come from plain arrays and go
// to the triangle test as plain numbers, without a virtual call per triangle; a cell whose height
// range the ray passes above or below is not tested at all, nor are the cells of a whole tile of
// cells whose range the ray passes above or below; the walk ends once the callback's hit fraction
// rules out every later cell.
#include "engine/physics/internal/terrain_shape.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace fp::physics_detail {

TerrainShape::TerrainShape(int width, int depth, const float* heights, float minHeight, float maxHeight,
                           const btVector3& scaling)
    : btHeightfieldTerrainShape(width, depth, heights, 1.0f, minHeight, maxHeight, 1, PHY_FLOAT, false) {
  btHeightfieldTerrainShape::setLocalScaling(scaling);
  CopyVertices();
  // Height bounds per block of cells, so that a long ray skips the blocks it passes above or below.
  buildAccelerator();
}

void TerrainShape::setLocalScaling(const btVector3& scaling) {
  btHeightfieldTerrainShape::setLocalScaling(scaling);
  CopyVertices();
}

// The coordinates come from Bullet's own vertex look-up, so they are its values exactly: x depends
// on the column only, z on the row only, y on the sample only.
void TerrainShape::CopyVertices() {
  const int w = m_heightStickWidth, d = m_heightStickLength;
  vertexY_.resize(static_cast<size_t>(w) * static_cast<size_t>(d));
  columnX_.resize(w);
  rowZ_.resize(d);
  btVector3 v;
  for (int x = 0; x < w; ++x) {
    getVertex(x, 0, v);
    columnX_[x] = v.x();
  }
  for (int z = 0; z < d; ++z) {
    getVertex(0, z, v);
    rowZ_[z] = v.z();
    for (int x = 0; x < w; ++x) {
      getVertex(x, z, v);
      vertexY_[static_cast<size_t>(z) * w + x] = v.y();
    }
  }
  float rise = 0;
  const int cellsX = std::max(w - 1, 0), cellsZ = std::max(d - 1, 0);
  tilesX_ = (cellsX + TILE - 1) / TILE;
  const int tilesZ = (cellsZ + TILE - 1) / TILE;
  cellRange_.assign(static_cast<size_t>(cellsX) * static_cast<size_t>(cellsZ), HeightRange{0, 0});
  tileRange_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesZ),
                    HeightRange{std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
  for (int z = 0; z < cellsZ; ++z)
    for (int x = 0; x < cellsX; ++x) {
      const float* a = &vertexY_[static_cast<size_t>(z) * w + x];
      const float* b = a + w;
      const HeightRange cell{std::min({a[0], a[1], b[0], b[1]}), std::max({a[0], a[1], b[0], b[1]})};
      cellRange_[static_cast<size_t>(z) * cellsX + x] = cell;
      HeightRange& tile = tileRange_[static_cast<size_t>(z / TILE) * tilesX_ + x / TILE];
      tile.low = std::min(tile.low, cell.low);
      tile.high = std::max(tile.high, cell.high);
      rise = std::max(rise, cell.high - cell.low);
    }
  const float dx = w > 1 ? std::fabs(columnX_[1] - columnX_[0]) : 0.0f;
  const float dz = d > 1 ? std::fabs(rowZ_[1] - rowZ_[0]) : 0.0f;
  maxEdge_ = std::sqrt(dx * dx + dz * dz + rise * rise);
}

bool TerrainShape::DefaultSplit() const {
  return m_upAxis == 1 && !m_flipQuadEdges && !m_useDiamondSubdivision && !m_useZigzagSubdivision && !m_flipTriangleWinding;
}

// Bullet's default split: the first triangle holds the cell's corners (x, z), (x, z + 1), (x + 1, z)
// in that order, the second (x + 1, z), (x, z + 1), (x + 1, z + 1).
void TerrainShape::CellTriangle(int x, int z, int second, btVector3* v) const {
  const int w = m_heightStickWidth;
  const float* row0 = &vertexY_[static_cast<size_t>(z) * w + x];
  const float* row1 = row0 + w;
  const float x0 = columnX_[x], x1 = columnX_[x + 1];
  const float z0 = rowZ_[z], z1 = rowZ_[z + 1];
  if (!second) {
    v[0].setValue(x0, row0[0], z0);
    v[1].setValue(x0, row1[0], z1);
    v[2].setValue(x1, row0[1], z0);
  } else {
    v[0].setValue(x1, row0[1], z0);
    v[1].setValue(x0, row1[0], z1);
    v[2].setValue(x1, row1[1], z1);
  }
}

void TerrainShape::ProcessTrianglesInBox(btTriangleCallback& cb, const btVector3& aabbMin, const btVector3& aabbMax) const {
  if (!DefaultSplit()) {
    physics_detail::ProcessTrianglesInBox(static_cast<const btHeightfieldTerrainShape&>(*this), cb, aabbMin, aabbMax);
    return;
  }
  // Bullet's cell range for the box: the box in the grid's space, its corners rounded to the
  // nearest sample and widened by one cell on each side.
  const btVector3 inverse(1.f / m_localScaling[0], 1.f / m_localScaling[1], 1.f / m_localScaling[2]);
  const btVector3 gridMin = aabbMin * inverse + m_localOrigin;
  const btVector3 gridMax = aabbMax * inverse + m_localOrigin;
  int low[3], high[3];
  quantizeWithClamp(low, gridMin, 0);
  quantizeWithClamp(high, gridMax, 1);
  const int startX = std::max(0, low[0] - 1), endX = std::min(m_heightStickWidth - 1, high[0] + 1);
  const int startZ = std::max(0, low[2] - 1), endZ = std::min(m_heightStickLength - 1, high[2] + 1);
  // Within it, Bullet's triangle-box test: both triangles of a cell span its x and z ranges, so
  // those two axes decide per column and per row, the heights per triangle.
  auto outside = [](float a, float b, btScalar lo, btScalar hi) { return std::min(a, b) > hi || std::max(a, b) < lo; };
  const int w = m_heightStickWidth;
  const btScalar yMin = aabbMin.y(), yMax = aabbMax.y();
  auto heightsOutside = [&](float a, float b, float c) { return std::min({a, b, c}) > yMax || std::max({a, b, c}) < yMin; };
  btVector3 v[3];
  for (int z = startZ; z < endZ; ++z) {
    if (outside(rowZ_[z], rowZ_[z + 1], aabbMin.z(), aabbMax.z())) continue;
    for (int x = startX; x < endX; ++x) {
      if (outside(columnX_[x], columnX_[x + 1], aabbMin.x(), aabbMax.x())) continue;
      const float* row0 = &vertexY_[static_cast<size_t>(z) * w + x];
      const float* row1 = row0 + w;
      if (!heightsOutside(row0[0], row1[0], row0[1])) {
        CellTriangle(x, z, 0, v);
        cb.processTriangle(v, 2 * x, z);
      }
      if (!heightsOutside(row0[1], row1[0], row1[1])) {
        CellTriangle(x, z, 1, v);
        cb.processTriangle(v, 2 * x + 1, z);
      }
    }
  }
}

void ProcessTrianglesInBox(const btConcaveShape& field, btTriangleCallback& cb, const btVector3& aabbMin,
                           const btVector3& aabbMax) {
  if (typeid(field) == typeid(TerrainShape)) {
    if (auto* terrain = static_cast<const TerrainShape*>(&field); terrain->DefaultSplit()) {
      terrain->ProcessTrianglesInBox(cb, aabbMin, aabbMax);
      return;
    }
  }
  struct InBox : btTriangleCallback {
    btTriangleCallback& inner;
    const btVector3 &min, &max;
    InBox(btTriangleCallback& c, const btVector3& lo, const btVector3& hi) : inner(c), min(lo), max(hi) {}
    void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
      if (TestTriangleAgainstAabb2(triangle, min, max)) inner.processTriangle(triangle, partId, triangleIndex);
    }
  } inBox(cb, aabbMin, aabbMax);
  field.processAllTriangles(&inBox, aabbMin, aabbMax);
}

namespace {

double MaxAbs(const btVector3& v) { return std::max({std::fabs(double(v.x())), std::fabs(double(v.y())), std::fabs(double(v.z()))}); }

// Where Bullet's grid walk stands: the cell just left (prevX, prevZ) between the flat distances
// prevParam and param along the walked segment.
struct GridState {
  int x, z, prevX, prevZ;
  btScalar param, prevParam, maxDistanceFlat, maxDistance3d;
};

// Bullet's walk of a unit grid in the plane (x, z) from `begin` to `end`: each cell the segment's
// flat projection crosses, in order, with its flat entry and exit distances. The arithmetic is
// Bullet's, step for step, so that rays along cell edges and through corners pick the same cells.
// `cell` returns false to end the walk.
template <class Cell>
bool GridWalk(Cell& cell, const btVector3& begin, const btVector3& end) {
  GridState rs;
  // A segment that is not all finite numbers (from a field scaled by zero, say) crosses no cell:
  // its walk would never end.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(begin[i]) || !std::isfinite(end[i])) return true;
  rs.maxDistance3d = begin.distance(end);
  if (rs.maxDistance3d < 0.0001) return true;  // too short to hit anything
  btScalar flatX = end[0] - begin[0];
  btScalar flatZ = end[2] - begin[2];
  rs.maxDistanceFlat = btSqrt(flatX * flatX + flatZ * flatZ);
  if (rs.maxDistanceFlat < 0.0001) {
    flatX = 0;  // vertical
    flatZ = 0;
  } else {
    flatX /= rs.maxDistanceFlat;
    flatZ /= rs.maxDistanceFlat;
  }
  const int stepX = flatX > 0 ? 1 : flatX < 0 ? -1 : 0;
  const int stepZ = flatZ > 0 ? 1 : flatZ < 0 ? -1 : 0;
  const float never = 9999999;
  const btScalar deltaX = stepX != 0 ? 1.f / btFabs(flatX) : never;
  const btScalar deltaZ = stepZ != 0 ? 1.f / btFabs(flatZ) : never;
  // The distances at which the walk next crosses a line of constant x, and of constant z.
  btScalar crossX, crossZ;
  if (stepX != 0)
    crossX = stepX == 1 ? (std::ceil(begin[0]) - begin[0]) * deltaX : (begin[0] - std::floor(begin[0])) * deltaX;
  else
    crossX = never;
  if (stepZ != 0)
    crossZ = stepZ == 1 ? (std::ceil(begin[2]) - begin[2]) * deltaZ : (begin[2] - std::floor(begin[2])) * deltaZ;
  else
    crossZ = never;
  rs.x = static_cast<int>(std::floor(begin[0]));
  rs.z = static_cast<int>(std::floor(begin[2]));
  // A start on a grid line: the first crossing is the next line; going back, the cell behind it.
  if (crossX == 0.0) {
    crossX += deltaX;
    if (stepX == -1) rs.x -= 1;
  }
  if (crossZ == 0.0) {
    crossZ += deltaZ;
    if (stepZ == -1) rs.z -= 1;
  }
  rs.prevX = rs.x;
  rs.prevZ = rs.z;
  rs.param = 0;
  while (true) {
    rs.prevX = rs.x;
    rs.prevZ = rs.z;
    rs.prevParam = rs.param;
    if (crossX < crossZ) {
      rs.x += stepX;
      rs.param = crossX;
      crossX += deltaX;
    } else {
      rs.z += stepZ;
      rs.param = crossZ;
      crossZ += deltaZ;
    }
    if (rs.param > rs.maxDistanceFlat) {
      rs.param = rs.maxDistanceFlat;
      return cell(rs);
    }
    if (!cell(rs)) return false;
  }
}

}  // namespace

// One ray's walk: the cells it is handed (in Bullet's order) go to the callback unless the ray
// cannot hit them.
struct TerrainShape::Walk {
  const TerrainShape& shape;
  btTriangleRaycastCallback& cb;
  int cellsX, cellsZ;
  // The segment in the shape's space, in double so that the cell test below rounds far less than
  // the triangle test it stands in for.
  double fromX, fromY, fromZ, dirX, dirY, dirZ;
  // 1 / dirX and 1 / dirZ (0 where the part is 0): the cell test multiplies instead of dividing.
  // The products differ from the quotients by a few units in double's last place, far inside the
  // test's slack.
  double inverseX, inverseZ;
  // How far, in the shape's space, a point the triangle test accepts may lie outside its triangle:
  // `slack` plus `spanSlack` times the triangle's height range.
  double slack, spanSlack;
  // Once a cell begins this far (as a fraction of the segment) beyond the callback's hit fraction,
  // no later cell can hold a nearer hit.
  double endGap;
  // The tile of the cell walked last, and whether the segment comes near it.
  int lastTile = -1;
  bool tileNear = false;

  Walk(const TerrainShape& s, btTriangleRaycastCallback& c, const btVector3& from, const btVector3& to)
      : shape(s), cb(c), cellsX(s.m_heightStickWidth - 1), cellsZ(s.m_heightStickLength - 1) {
    fromX = from.x();
    fromY = from.y();
    fromZ = from.z();
    dirX = double(to.x()) - fromX;
    dirY = double(to.y()) - fromY;
    dirZ = double(to.z()) - fromZ;
    inverseX = dirX != 0 ? 1 / dirX : 0;
    inverseZ = dirZ != 0 ? 1 / dirZ : 0;
    // The triangle test accepts a point whose barycentric coordinates are each at least -1e-4,
    // computed in float from the point on the segment: with coordinates of size `reach` and
    // triangles of edge `edge` and flat area `area` / 2, its rounding moves them by about
    // 1e-7 * (reach * edge + edge^2) / area. Both allowances are taken many times over.
    const btVector3 half = (s.m_localAabbMax - s.m_localAabbMin) * btScalar(0.5);
    const double reach = std::max({MaxAbs(from), MaxAbs(to), MaxAbs(half), 1.0});
    const double cellX = std::fabs(double(s.m_localScaling.x())), cellZ = std::fabs(double(s.m_localScaling.z()));
    const double edge = s.maxEdge_;
    const double area = std::max(cellX * cellZ, 1e-30);
    const double bary = 1e-3 + 1e-5 * (reach * edge + edge * edge) / area;
    spanSlack = 3 * bary;
    slack = 3 * bary * std::max(cellX, cellZ) + 1e-5 * reach;
    const double flat = std::sqrt(dirX * dirX + dirZ * dirZ);
    endGap = flat > 0 ? 2 * (cellX + cellZ) / flat + 1e-6 : std::numeric_limits<double>::infinity();
  }

  // Narrows [t0, t1] to where the segment's coordinate `from + t * dir` lies in [lo, hi];
  // `inverse` is 1 / dir.
  static bool Slab(double lo, double hi, double from, double dir, double inverse, double& t0, double& t1) {
    if (dir == 0) return from >= lo && from <= hi;
    double a = (lo - from) * inverse, b = (hi - from) * inverse;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  }

  // Where the segment passes a box x0..x1, z0..z1 grown by the slack for triangles of height range
  // `range`: off it, over it but clear of the range (above or below by more than the slack), or
  // near the range. Over the box, [t0, t1] is the part of the segment over it. The box, the slack
  // and the range only grow from a cell to its tile, and each step below rounds monotonically, so
  // the part over a cell lies within the part over its tile, and a segment off a tile or clear of
  // it is off or clear of each of its cells.
  enum class Pass { Off, Clear, Near };
  Pass Passes(float x0, float x1, float z0, float z1, HeightRange range, double& t0, double& t1) const {
    const double pad = slack + spanSlack * (double(range.high) - double(range.low));
    t0 = 0;
    t1 = 1;
    if (!Slab(std::min(x0, x1) - pad, std::max(x0, x1) + pad, fromX, dirX, inverseX, t0, t1)) return Pass::Off;
    if (!Slab(std::min(z0, z1) - pad, std::max(z0, z1) + pad, fromZ, dirZ, inverseZ, t0, t1)) return Pass::Off;
    const double y0 = fromY + t0 * dirY, y1 = fromY + t1 * dirY;
    return std::min(y0, y1) > range.high + pad || std::max(y0, y1) < range.low - pad ? Pass::Clear : Pass::Near;
  }

  // Bullet's per-cell step in a walk along the segment, where the cells of a tile the segment
  // does not come near are passed by at once (a straight walk meets a tile's cells one after
  // another, so the answer for the last tile met is kept). False ends the walk.
  bool WalkCell(int x, int z) {
    if (x < 0 || z < 0 || x >= cellsX || z >= cellsZ) return true;
    const int tx = x / TILE, tz = z / TILE;
    const int tile = tz * shape.tilesX_ + tx;
    if (tile != lastTile) {
      lastTile = tile;
      const int x0 = tx * TILE, x1 = std::min(x0 + TILE, cellsX);
      const int z0 = tz * TILE, z1 = std::min(z0 + TILE, cellsZ);
      double t0, t1;
      tileNear = Passes(shape.columnX_[x0], shape.columnX_[x1], shape.rowZ_[z0], shape.rowZ_[z1],
                        shape.tileRange_[static_cast<size_t>(tile)], t0, t1) == Pass::Near;
    }
    return !tileNear || Cell(x, z);
  }

  // Bullet's per-cell step: the cell's two triangles, the same split and vertex order, part and
  // index. False ends the walk.
  bool Cell(int x, int z) {
    if (x < 0 || z < 0 || x >= cellsX || z >= cellsZ) return true;
    const float x0 = shape.columnX_[x], x1 = shape.columnX_[x + 1];
    const float z0 = shape.rowZ_[z], z1 = shape.rowZ_[z + 1];
    double t0, t1;
    const Pass pass = Passes(x0, x1, z0, z1, shape.cellRange_[static_cast<size_t>(z) * cellsX + x], t0, t1);
    if (pass == Pass::Off) return true;
    const double hit = cb.m_hitFraction;
    if (t0 > hit) return t0 <= hit + endGap;
    if (pass == Pass::Clear) return true;
    const int w = shape.m_heightStickWidth;
    const float* row0 = &shape.vertexY_[static_cast<size_t>(z) * w + x];
    const float* row1 = row0 + w;
    Triangle(x0, row0[0], z0, x0, row1[0], z1, x1, row0[1], z0, x, z);
    Triangle(x1, row0[1], z0, x0, row1[0], z1, x1, row1[1], z1, x, z);
    return cb.m_hitFraction > 0;
  }
  // Bullet's triangle ray test (btTriangleRaycastCallback's), its float arithmetic step for step
  // in the same order, on the vertices a, b, c as plain numbers: the plane's crossing, then each
  // edge's side with a tolerance scaled by the triangle's size; a hit nearer than the callback's
  // goes to its reportHit with the normal (turned towards the segment's start unless the
  // callback keeps it) and the cell.
  void Triangle(float ax, float ay, float az, float bx, float by, float bz, float cx, float cy, float cz, int part,
                int index) {
    const float e1x = bx - ax, e1y = by - ay, e1z = bz - az;
    const float e2x = cx - ax, e2y = cy - ay, e2z = cz - az;
    float nx = e1y * e2z - e1z * e2y, ny = e1z * e2x - e1x * e2z, nz = e1x * e2y - e1y * e2x;
    const float plane = ax * nx + ay * ny + az * nz;
    const btVector3& from = cb.m_from;
    const btVector3& to = cb.m_to;
    float distA = nx * from.x() + ny * from.y() + nz * from.z();
    distA -= plane;
    float distB = nx * to.x() + ny * to.y() + nz * to.z();
    distB -= plane;
    if (distA * distB >= 0.0f) return;
    if ((cb.m_flags & btTriangleRaycastCallback::kF_FilterBackfaces) && distA <= 0.0f) return;
    const float fraction = distA / (distA - distB);
    if (!(fraction < cb.m_hitFraction)) return;
    float tolerance = nx * nx + ny * ny + nz * nz;
    tolerance *= -0.0001f;
    const float keep = 1.0f - fraction;
    const float px = keep * from.x() + fraction * to.x();
    const float py = keep * from.y() + fraction * to.y();
    const float pz = keep * from.z() + fraction * to.z();
    const float apx = ax - px, apy = ay - py, apz = az - pz;
    const float bpx = bx - px, bpy = by - py, bpz = bz - pz;
    auto side = [&](float ux, float uy, float uz, float vx, float vy, float vz) {
      const float sx = uy * vz - uz * vy, sy = uz * vx - ux * vz, sz = ux * vy - uy * vx;
      return sx * nx + sy * ny + sz * nz >= tolerance;
    };
    if (!side(apx, apy, apz, bpx, bpy, bpz)) return;
    const float cpx = cx - px, cpy = cy - py, cpz = cz - pz;
    if (!side(bpx, bpy, bpz, cpx, cpy, cpz) || !side(cpx, cpy, cpz, apx, apy, apz)) return;
    btVector3 normal(nx, ny, nz);
    normal.normalize();
    if (!(cb.m_flags & btTriangleRaycastCallback::kF_KeepUnflippedNormal) && distA <= 0.0f) normal = -normal;
    cb.m_hitFraction = cb.reportHit(normal, fraction, part, index);
  }
  bool operator()(const GridState& rs) { return WalkCell(rs.prevX, rs.prevZ); }
};

namespace {

// Bullet's walk of the blocks of cells: a block the ray crosses in the plane is walked cell by
// cell unless the ray passes above or below the block's height bounds.
template <class Cells>
struct BlockWalk {
  Cells& cells;
  const btAlignedObjectArray<btHeightfieldTerrainShape::Range>& bounds;
  int width, length, chunkSize;
  btVector3 rayBegin, rayEnd, rayDir;
  bool operator()(const GridState& rs) {
    const int x = rs.prevX, z = rs.prevZ;
    if (x < 0 || z < 0 || x >= width || z >= length) return true;
    const btHeightfieldTerrainShape::Range chunk = bounds[x + z * width];
    btVector3 enter, exit;
    if (rs.maxDistanceFlat > 0.0001) {
      const btScalar flatTo3d = chunkSize * rs.maxDistance3d / rs.maxDistanceFlat;
      const btScalar enterParam = rs.prevParam * flatTo3d;
      const btScalar exitParam = rs.param * flatTo3d;
      enter = rayBegin + rayDir * enterParam;
      exit = rayBegin + rayDir * exitParam;
      if (enter[1] > chunk.max && exit[1] > chunk.max) return true;
      if (enter[1] < chunk.min && exit[1] < chunk.min) return true;
    } else {
      enter = rayBegin;
      exit = rayEnd;
    }
    return GridWalk(cells, enter, exit);
  }
};

}  // namespace

void TerrainShape::CastRay(btTriangleRaycastCallback& cb, const btVector3& from, const btVector3& to) const {
  // Only the default split and winding are walked here; anything else goes to Bullet's walk.
  if (!DefaultSplit()) {
    performRaycast(&cb, from, to);
    return;
  }
  // To the grid's space: unit cells, heights as sampled.
  btVector3 begin = from / m_localScaling;
  btVector3 end = to / m_localScaling;
  begin += m_localOrigin;
  end += m_localOrigin;
  Walk walk(*this, cb, from, to);
  const int beginX = static_cast<int>(std::floor(begin[0])), beginZ = static_cast<int>(std::floor(begin[2]));
  const int endX = static_cast<int>(std::floor(end[0])), endZ = static_cast<int>(std::floor(end[2]));
  if (beginX == endX && beginZ == endZ) {
    walk.Cell(beginX, endZ);  // within one cell (vertical rays)
    return;
  }
  if (m_vboundsGrid.size() == 0) {
    GridWalk(walk, begin, end);
    return;
  }
  const btVector3 diff = end - begin;
  const btScalar flatDistance2 = diff[0] * diff[0] + diff[2] * diff[2];
  if (flatDistance2 < m_vboundsChunkSize * m_vboundsChunkSize) {
    GridWalk(walk, begin, end);  // short in the plane: cell by cell
    return;
  }
  BlockWalk<Walk> blocks{walk, m_vboundsGrid, m_vboundsGridWidth, m_vboundsGridLength, m_vboundsChunkSize,
                         begin, end, diff.normalized()};
  GridWalk(blocks, begin / m_vboundsChunkSize, end / m_vboundsChunkSize);
}

}  // namespace fp::physics_detail
