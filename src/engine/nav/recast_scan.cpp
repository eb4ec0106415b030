// Step-wise recast scans: each step rasterises one tile of one graph with Recast and adds it to
// the graph's Detour mesh; when a graph's tiles are done its triangles become the graph's nodes.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>

#include "engine/nav/nav_world_impl.h"
#include "engine/runtime/log.h"

namespace fp {

namespace {

// Travels inside the mesh's shared_ptr, so the mesh is still freed by Detour's own function after
// the pointer has been cast to void and handed to the graph.
struct DetourMeshDeleter {
  void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};

// Build state of one graph: its input in the box's own frame and the Detour mesh being filled.
struct GraphBuild {
  // Slot in the world's graph list; Export writes it into the target of each connection.
  int graphIndex = -1;
  // A copy taken when the graph is prepared, so edits to the graph's settings between two steps
  // cannot give its tiles different cell sizes.
  RecastGraphSettings s;
  Quaternion rot, invRot;
  std::vector<float> verts;  // local frame
  std::vector<int> tris;
  float bmin[3], bmax[3];
  // Side of a square tile in cells. Prepare and BuildTile both multiply it by the cell size, so
  // Detour's tile grid and the rasterised tiles line up.
  int tileVoxels = 0;
  int tilesX = 1, tilesZ = 1;
  std::shared_ptr<dtNavMesh> mesh;
};

// Smallest power of two not below v: 5 gives 8, 8 gives 8, and anything up to 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}
// Base-2 logarithm rounded up: 8 gives 3 and 9 gives 4. For the powers of two from NextPow2 it is
// exact.
int Ilog2(int v) {
  int r = 0;
  while ((1 << r) < v) ++r;
  return r;
}

// Refuses settings that no level needs and that would make a scan overflow its integers or
// run for minutes over gigabytes: every number finite and in a sane range, and a bounded count
// of voxel columns over the whole box.
void CheckSettings(const RecastGraph& g) {
  const RecastGraphSettings& s = g.settings;
  auto refuse = [&](const std::string& what) { throw NavError("Scan of '" + g.name() + "': " + what); };
  struct Range {
    const char* name;
    double value, lo, hi;
  };
  const Vector3& c = s.forcedBoundsCenter;
  const Vector3& size = s.forcedBoundsSize;
  // Sizes are tested without their sign because Prepare drops it too. The tile size must be in
  // range even when tiles are switched off.
  const Range ranges[] = {
      {"bounds centre x", c.x, -1e6, 1e6},           {"bounds centre y", c.y, -1e6, 1e6},
      {"bounds centre z", c.z, -1e6, 1e6},           {"bounds size x", std::fabs(size.x), 0.1, 1e5},
      {"bounds size y", std::fabs(size.y), 0.1, 1e5}, {"bounds size z", std::fabs(size.z), 0.1, 1e5},
      {"rotation x", s.rotation.x, -360, 360},       {"rotation y", s.rotation.y, -360, 360},
      {"rotation z", s.rotation.z, -360, 360},       {"cell size", s.cellSize, 0.01, 100},
      {"cell height", s.cellHeight, 0.01, 100},      {"tile size", double(s.tileSize), 8, 4096},
      {"character radius", s.characterRadius, 0, 100}, {"walkable height", s.walkableHeight, 0, 1000},
      {"walkable climb", s.walkableClimb, 0, 1000},  {"max slope", s.maxSlope, 0, 90},
      {"min region size", s.minRegionSize, 0, 1e6},  {"max edge length", s.maxEdgeLength, 0, 1e4},
      {"max edge error", s.maxEdgeError, 0, 100},
  };
  // The finite test is needed by itself: a NaN compares false with both limits and would pass
  // them.
  for (const Range& r : ranges)
    if (!std::isfinite(r.value) || r.value < r.lo || r.value > r.hi)
      refuse(std::string(r.name) + " " + std::to_string(r.value) + " is outside " + std::to_string(r.lo) + " to " +
             std::to_string(r.hi));
  // 33,554,432 columns. A box of 1000 by 1000 m has 25,000,000 at cell size 0.2 and passes; at 0.1
  // it has 100,000,000 and is refused. Counting in double keeps the product from overflowing,
  // which an int would do at the extremes the ranges allow.
  constexpr double MAX_COLUMNS = double(1 << 25);
  double columns = std::ceil(std::fabs(size.x) / s.cellSize) * std::ceil(std::fabs(size.z) / s.cellSize);
  if (columns > MAX_COLUMNS)
    refuse("the bounds hold " + std::to_string(static_cast<long long>(columns)) + " voxel columns at cell size " +
           std::to_string(s.cellSize) + ", more than " + std::to_string(static_cast<long long>(MAX_COLUMNS)) +
           "; use a larger cell size or smaller bounds");
  // Recast's polygon vertices hold their height as a 16-bit number of cells. A box 1000 m high at
  // cell height 0.01 would need 100,000 and is refused.
  if (std::fabs(size.y) / s.cellHeight > 65535.0) refuse("the bounds are more than 65535 cells high");
}

// Does all the work that needs the graph's settings and the geometry source, once per graph: it
// checks, collects the triangles in the local frame, lays out the tile grid and creates an empty
// Detour mesh. BuildTile then works from `b` alone.
void Prepare(GraphBuild& b, const RecastGraph& g, const NavGeometrySource* source) {
  b.s = g.settings;
  // Must come before the divisions and integer casts below, which rely on a cell size above zero
  // and a bounded box.
  CheckSettings(g);
  b.rot = Quaternion::Euler(b.s.rotation);
  b.invRot = Quaternion::Inverse(b.rot);
  Vector3 size(std::abs(b.s.forcedBoundsSize.x), std::abs(b.s.forcedBoundsSize.y), std::abs(b.s.forcedBoundsSize.z));
  Vector3 lo = b.s.forcedBoundsCenter - size * 0.5f, hi = b.s.forcedBoundsCenter + size * 0.5f;
  // The local frame keeps the box centre where it is and undoes its rotation.
  b.bmin[0] = lo.x; b.bmin[1] = lo.y; b.bmin[2] = lo.z;
  b.bmax[0] = hi.x; b.bmax[1] = hi.y; b.bmax[2] = hi.z;
  std::vector<NavInputMesh> meshes;
  // Without a source, or with nothing collected, the scan still runs to its end and the graph is
  // installed with no nodes.
  if (source) source->Collect(g.WorldBounds(), b.s.layerMask, b.s.rasterize, meshes);
  for (const NavInputMesh& m : meshes) {
    // All meshes share one vertex array, so each mesh's indices are shifted by the vertices before
    // it: after a mesh of 8 vertices, index 2 of the next becomes 10.
    int base = static_cast<int>(b.verts.size() / 3);
    int n = static_cast<int>(m.vertices.size());
    for (const Vector3& v : m.vertices) {
      // Turning the geometry back about the box centre makes a rotated box axis-aligned, which
      // Recast's height field needs. Export applies the opposite turn about the same centre; the
      // two must stay inverse to each other.
      Vector3 l = b.s.forcedBoundsCenter + b.invRot * (v - b.s.forcedBoundsCenter);
      b.verts.insert(b.verts.end(), {l.x, l.y, l.z});
    }
    // One or two indices left over at the end of the list are ignored.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
      int a = m.triangles[i], c = m.triangles[i + 1], d = m.triangles[i + 2];
      if (a < 0 || c < 0 || d < 0 || a >= n || c >= n || d >= n) continue;  // bad index: skip the triangle
      b.tris.insert(b.tris.end(), {base + a, base + c, base + d});
    }
  }
  // Box size in cells, rounded to the nearest: 100 m at cell size 0.3 is 333.3 and gives 333.
  int vx = static_cast<int>(size.x / b.s.cellSize + 0.5f), vz = static_cast<int>(size.z / b.s.cellSize + 0.5f);
  if (b.s.useTiles) {
    b.tileVoxels = std::max(8, b.s.tileSize);
  } else {
    // Without tiles the longer side sets the tile size, so both counts below come out as 1.
    b.tileVoxels = std::max(8, std::max(vx, vz));
  }
  // Rounds up so that a partly filled tile counts: 333 cells in tiles of 128 give (333 + 127) /
  // 128 = 3.
  b.tilesX = std::max(1, (vx + b.tileVoxels - 1) / b.tileVoxels);
  b.tilesZ = std::max(1, (vz + b.tileVoxels - 1) / b.tileVoxels);

  // Origin and tile size are in world units of the local frame. They must match the corners
  // BuildTile computes, because Detour finds neighbouring tiles by grid position and joins them
  // where their border edges meet.
  dtNavMeshParams params{};
  params.orig[0] = b.bmin[0];
  params.orig[1] = b.bmin[1];
  params.orig[2] = b.bmin[2];
  params.tileWidth = b.tileVoxels * b.s.cellSize;
  params.tileHeight = b.tileVoxels * b.s.cellSize;
  // Detour addresses tiles with whole bits, so the capacity is a power of two: 3 by 4 tiles
  // reserve 16 slots and use 4 bits.
  int tiles = NextPow2(b.tilesX * b.tilesZ);
  int tileBits = Ilog2(tiles);
  if (tileBits > 14) throw NavError("Scan of '" + g.name() + "': too many tiles (" + std::to_string(b.tilesX * b.tilesZ) + ")");
  params.maxTiles = tiles;
  // A 32-bit polygon reference holds salt, tile and polygon, and Detour's init refuses fewer than
  // 10 salt bits, which leaves 22 for the other two. 16 tiles take 4 bits and leave 18 for
  // polygons; the limit of 14 tile bits still leaves 8, or 256 polygons per tile.
  params.maxPolys = 1 << std::min(20, 22 - tileBits);
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    // Freed by hand, as no shared_ptr owns the mesh yet.
    if (mesh) dtFreeNavMesh(mesh);
    throw NavError("Scan of '" + g.name() + "': could not create the navigation mesh");
  }
  b.mesh = std::shared_ptr<dtNavMesh>(mesh, DetourMeshDeleter());
}

// Rasterises and builds tile (tx, tz); a tile without walkable ground adds nothing.
void BuildTile(GraphBuild& b, int tx, int tz, const std::string& graphName) {
  const RecastGraphSettings& s = b.s;
  // False switches off Recast's logging and timers; failures are reported through the NavErrors
  // thrown below.
  rcContext ctx(false);
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Height and radius round up and climb rounds down, so the cell grid never grants more room than
  // the settings ask for. With cells of 0.3, a height of 2 becomes 7 cells, a climb of 0.4 becomes
  // 1 and a radius of 0.5 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.walkableHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.walkableClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.characterRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Isolated regions of fewer cells than this are dropped; the merge size on the next line lets
  // regions below it join a neighbour where possible.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize);
  cfg.mergeRegionArea = 20;
  cfg.maxVertsPerPoly = 3;  // triangle nodes
  cfg.tileSize = b.tileVoxels;
  // Each tile is rasterised with a margin, so that erosion and regions near its edge see the
  // ground beyond it. A tile without a margin would treat its own edge as a wall, and Recast marks
  // edges as portals to the next tile only when there is a border. A radius of 2 cells gives a
  // margin of 5.
  cfg.borderSize = cfg.walkableRadius + 3;
  float tw = cfg.tileSize * cfg.cs;
  // The last tile of a row stops at the box's edge.
  float x0 = b.bmin[0] + tx * tw, z0 = b.bmin[2] + tz * tw;
  float x1 = std::min(b.bmax[0], x0 + tw), z1 = std::min(b.bmax[2], z0 + tw);
  // The 0.01 absorbs float error: a width that comes out as 128.0001 cells stays 128 instead of
  // growing to 129. At least one cell remains for a sliver at the box's edge.
  int vx = std::max(1, static_cast<int>(std::ceil((x1 - x0) / cfg.cs - 0.01f)));
  int vz = std::max(1, static_cast<int>(std::ceil((z1 - z0) / cfg.cs - 0.01f)));
  cfg.width = vx + cfg.borderSize * 2;
  cfg.height = vz + cfg.borderSize * 2;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  cfg.bmin[0] = x0 - cfg.borderSize * cfg.cs;
  cfg.bmin[1] = b.bmin[1];
  cfg.bmin[2] = z0 - cfg.borderSize * cfg.cs;
  // Built from the whole cell count rather than from x1, so that the bounds and the grid's width
  // agree exactly.
  cfg.bmax[0] = x0 + vx * cfg.cs + cfg.borderSize * cfg.cs;
  cfg.bmax[1] = b.bmax[1];
  cfg.bmax[2] = z0 + vz * cfg.cs + cfg.borderSize * cfg.cs;
  if (b.tris.empty()) return;

  auto fail = [&](const char* what) {
    return NavError("Scan of '" + graphName + "', tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + what);
  };
  // Frees the intermediate results on every way out, early returns and throws included. Members
  // not reached yet are null, which Recast's free functions accept.
  struct Owned {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~Owned() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeContourSet(cset);
      rcFreePolyMesh(pmesh);
      rcFreePolyMeshDetail(dmesh);
    }
  } o;
  o.hf = rcAllocHeightfield();
  if (!o.hf || !rcCreateHeightfield(&ctx, *o.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    throw fail("out of memory for the height field");

  // Only the triangles whose bounds touch the tile are rasterised.
  int nverts = static_cast<int>(b.verts.size() / 3);
  std::vector<int> tileTris;
  for (size_t i = 0; i < b.tris.size(); i += 3) {
    const float* v0 = &b.verts[b.tris[i] * 3];
    const float* v1 = &b.verts[b.tris[i + 1] * 3];
    const float* v2 = &b.verts[b.tris[i + 2] * 3];
    // Only x and z are compared, as tiles divide the box on the ground plane. The bounds include
    // the margin, so a triangle just outside the tile still takes part, and one that merely
    // touches the bounds is kept.
    float minx = std::min({v0[0], v1[0], v2[0]}), maxx = std::max({v0[0], v1[0], v2[0]});
    float minz = std::min({v0[2], v1[2], v2[2]}), maxz = std::max({v0[2], v1[2], v2[2]});
    if (maxx < cfg.bmin[0] || minx > cfg.bmax[0] || maxz < cfg.bmin[2] || minz > cfg.bmax[2]) continue;
    tileTris.insert(tileTris.end(), {b.tris[i], b.tris[i + 1], b.tris[i + 2]});
  }
  if (tileTris.empty()) return;
  int ntris = static_cast<int>(tileTris.size() / 3);
  // 0 is Recast's null area. Only triangles within the slope limit are marked walkable next;
  // steeper ones are still rasterised and block the space they fill.
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, b.verts.data(), nverts, tileTris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, b.verts.data(), nverts, tileTris.data(), areas.data(), ntris, *o.hf, cfg.walkableClimb))
    throw fail("rasterising failed");
  // These filters work on the solid spans and must run before the compact field is built, since
  // that keeps only spans still marked walkable. They keep low steps within the climb, then remove
  // ledges and places without enough headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.hf);
  o.chf = rcAllocCompactHeightfield();
  if (!o.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.hf, *o.chf))
    throw fail("building the compact height field failed");
  // Shrinks the ground by the radius, so that the mesh describes where the character's centre may
  // be and searches need no clearance of their own.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) throw fail("eroding by the character radius failed");
  // The region builder reads this field, so it has to come first.
  if (!rcBuildDistanceField(&ctx, *o.chf)) throw fail("building the distance field failed");
  if (!rcBuildRegions(&ctx, *o.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    throw fail("building regions failed");
  o.cset = rcAllocContourSet();
  if (!o.cset || !rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset))
    throw fail("building contours failed");
  if (o.cset->nconts == 0) return;
  o.pmesh = rcAllocPolyMesh();
  if (!o.pmesh || !rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) throw fail("building polygons failed");
  o.dmesh = rcAllocPolyMeshDetail();
  if (!o.dmesh || !rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *o.dmesh))
    throw fail("building the detail mesh failed");
  if (o.pmesh->npolys == 0) return;
  // Detour's standard query filter passes only polygons that share a flag bit with it, so a
  // polygon left at 0 cannot be entered by Detour queries.
  for (int i = 0; i < o.pmesh->npolys; ++i) o.pmesh->flags[i] = o.pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams p{};
  p.verts = o.pmesh->verts;
  p.vertCount = o.pmesh->nverts;
  p.polys = o.pmesh->polys;
  p.polyAreas = o.pmesh->areas;
  p.polyFlags = o.pmesh->flags;
  p.polyCount = o.pmesh->npolys;
  p.nvp = o.pmesh->nvp;
  p.detailMeshes = o.dmesh->meshes;
  p.detailVerts = o.dmesh->verts;
  p.detailVertsCount = o.dmesh->nverts;
  p.detailTris = o.dmesh->tris;
  p.detailTriCount = o.dmesh->ntris;
  // Detour takes these three in world units, unlike the cell counts in cfg.
  p.walkableHeight = s.walkableHeight;
  p.walkableRadius = s.characterRadius;
  p.walkableClimb = s.walkableClimb;
  p.tileX = tx;
  // Detour's second tile coordinate runs along z here, because y is up.
  p.tileY = tz;
  p.tileLayer = 0;
  // Recast has already taken the margin off these bounds, so they cover just the tile.
  rcVcopy(p.bmin, o.pmesh->bmin);
  rcVcopy(p.bmax, o.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&p, &data, &dataSize)) throw fail("creating the tile data failed");
  // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added. On failure ownership
  // stays here, hence the dtFree.
  if (dtStatusFailed(b.mesh->addTile(data, dataSize, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    throw fail("adding the tile failed");
  }
}

// The mesh's triangles, turned back into world space, with connections through shared edges.
void Export(GraphBuild& b, std::vector<NavNode>& nodes, std::vector<uint32_t>& refs) {
  const dtNavMesh* mesh = b.mesh.get();
  std::unordered_map<dtPolyRef, int> index;
  auto toWorld = [&](const float* v) {
    Vector3 l(v[0], v[1], v[2]);
    return b.s.forcedBoundsCenter + b.rot * (l - b.s.forcedBoundsCenter);
  };
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    // Slots without a header were never filled, for instance spare ones from rounding up the tile
    // count or tiles without ground.
    if (!tile || !tile->header) continue;
    dtPolyRef base = mesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      const dtPoly& poly = tile->polys[i];
      if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount != 3) continue;
      Vector3 v[3];
      for (int k = 0; k < 3; ++k) v[k] = toWorld(&tile->verts[poly.verts[k] * 3]);
      NavNode n = RecastGraphInternals::Triangle(v[0], v[1], v[2]);
      // The tile's base reference with the polygon number in its low bits is the same value Detour
      // stores in its links, so the second pass can look links up directly.
      index[base | static_cast<dtPolyRef>(i)] = static_cast<int>(nodes.size());
      refs.push_back(base | static_cast<dtPolyRef>(i));
      nodes.push_back(n);
    }
  }
  for (int t = 0; t < mesh->getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh->getTile(t);
    if (!tile || !tile->header) continue;
    dtPolyRef base = mesh->getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
      auto it = index.find(base | static_cast<dtPolyRef>(i));
      if (it == index.end()) continue;
      NavNode& n = nodes[it->second];
      const dtPoly& poly = tile->polys[i];
      for (unsigned int l = poly.firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
        const dtLink& link = tile->links[l];
        auto jt = index.find(link.ref);
        if (jt == index.end()) continue;
        Vector3 a = toWorld(&tile->verts[poly.verts[link.edge] * 3]);
        // The remainder closes the triangle: edge 2 runs from vertex 2 back to vertex 0.
        Vector3 e = toWorld(&tile->verts[poly.verts[(link.edge + 1) % poly.vertCount] * 3]);
        // Side 0xff marks a link inside the tile, which uses the whole edge. Across a tile border
        // the neighbour may touch only part of it, stored as fractions of 255: bmin 51 and bmax
        // 204 on a 10 m edge give a portal from 2 m to 8 m.
        if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
          Vector3 a2 = Vector3::LerpUnclamped(a, e, link.bmin / 255.0f);
          Vector3 e2 = Vector3::LerpUnclamped(a, e, link.bmax / 255.0f);
          a = a2;
          e = e2;
        }
        NavConnection conn;
        conn.target = NavNodeRef{b.graphIndex, jt->second};
        // Measured between the two triangles' centroids, so both directions of a link cost the
        // same.
        conn.cost = static_cast<uint32_t>(std::lround(Vector3::Distance(n.position(), nodes[jt->second].position()) * NAV_INT_PRECISION));
        conn.hasPortal = true;
        // Left is the edge's first corner in this triangle's own vertex order. The neighbour runs
        // along the shared edge the other way, so its portal has the ends swapped.
        conn.portalLeft = a;
        conn.portalRight = e;
        RecastGraphInternals::Connections(n).push_back(conn);
      }
    }
  }
}

}  // namespace

// Searches the whole list, so the time grows with the graph; -1 means that no node has this
// reference.
int RecastGraphInternals::NodeOfPoly(const RecastGraph& g, uint32_t ref) {
  for (size_t i = 0; i < g.polyRefs_.size(); ++i)
    if (g.polyRefs_[i] == ref) return static_cast<int>(i);
  return -1;
}

// Position in the scan: for each graph, `tile` goes from -1 (prepare) through the tile numbers to
// the tile count (install), then `current` moves on. A graph of 4 tiles takes 6 steps, and one
// closing step follows after the last graph.
struct NavScan::State {
  NavWorld* world = nullptr;
  NavWorld::Impl* impl = nullptr;
  std::weak_ptr<const bool> worldAlive;  // the world's: a scan may outlive its world
  std::vector<int> graphs;
  size_t current = 0;
  int tile = -1;  // -1: the current graph is not prepared yet
  GraphBuild build;
  bool finished = false;
  std::chrono::steady_clock::time_point started;
  ~State() {
    // Counts out a scan dropped before its end. A finished one has already been counted out by
    // Step, and once the world is gone `impl` must not be touched.
    if (!finished && impl && !worldAlive.expired()) --impl->activeScans;
  }
};

NavScan::NavScan(std::unique_ptr<State> s) : state_(std::move(s)) {}
NavScan::NavScan(NavScan&&) noexcept = default;
NavScan& NavScan::operator=(NavScan&&) noexcept = default;
NavScan::~NavScan() = default;

// A scan that was moved from has no state and counts as done, so Run returns at once; Step itself
// needs a state.
bool NavScan::done() const { return !state_ || state_->finished; }

// Does one piece of work per call, chosen from `current` and `tile`, and returns the progress
// after it. Between calls no lock is held and the graphs keep their old nodes, so the caller may
// spread a scan over many frames.
NavProgress NavScan::Step() {
  State& st = *state_;
  if (st.finished) return {1.0f, "Done"};
  if (st.worldAlive.expired()) {
    st.finished = true;
    throw NavError("the scan's navigation world was destroyed");
  }
  int count = static_cast<int>(st.graphs.size());
  auto label = [&](int k) { return "Scanning graph " + std::to_string(k + 1) + " of " + std::to_string(count); };
  try {
    if (st.current < st.graphs.size()) {
      int k = static_cast<int>(st.current);
      // Looked up again at each step, as the graph list may have changed since the last one; an
      // empty slot or another kind of graph ends the scan with an error.
      auto* g = dynamic_cast<RecastGraph*>(st.impl->graphs[st.graphs[k]].get());
      if (!g) throw NavError("Scan: graph " + std::to_string(st.graphs[k]) + " is gone");
      if (st.tile < 0) {
        st.build = GraphBuild{};
        st.build.graphIndex = st.graphs[k];
        Prepare(st.build, *g, st.impl->source.get());
        st.tile = 0;
        return {static_cast<float>(k) / count, label(k) + " - preparing"};
      }
      int tiles = st.build.tilesX * st.build.tilesZ;
      if (st.tile < tiles) {
        // Tiles go row by row: with 3 tiles along x, tile 4 is column 1 of row 1.
        BuildTile(st.build, st.tile % st.build.tilesX, st.tile / st.build.tilesX, g->name());
        ++st.tile;
        // The extra 1 leaves a share for the install step. In the first of two graphs with 4
        // tiles, finishing tile 2 reports (0 + 2/5) / 2 = 0.2, and installing reports 0.5.
        return {(k + static_cast<float>(st.tile) / (tiles + 1)) / count,
                label(k) + " - tile " + std::to_string(st.tile) + " of " + std::to_string(tiles)};
      }
      std::vector<NavNode> nodes;
      std::vector<uint32_t> refs;
      Export(st.build, nodes, refs);
      {
        // Only the swap excludes searches; the slow building and exporting came before it.
        // Dropping old connections, replacing the nodes and recounting the offsets must share one
        // lock, or a search could follow an index into the wrong nodes.
        std::unique_lock lock(st.impl->structure);
        st.impl->DropConnectionsInto(st.graphs[k]);
        RecastGraphInternals::Install(*g, std::move(nodes), std::move(refs),
                                      std::static_pointer_cast<void>(st.build.mesh));
        // The new node count shifts the flat ids of the graphs behind this one: if graph 0 grows
        // from 100 to 120 nodes, graph 1 starts at 120.
        st.impl->RebuildOffsets();
      }
      // Releases the input geometry; the Detour mesh lives on through the pointer the graph now
      // holds.
      st.build = GraphBuild{};
      st.tile = -1;
      ++st.current;
      return {static_cast<float>(k + 1) / count, label(k) + " - nodes: " + std::to_string(g->NodeCount())};
    }
    // Runs over a copy, so a modifier may register or unregister during its call without upsetting
    // the loop. The structure lock is free here, which lets modifiers make edits that take it.
    for (NavGraphModifier* m : std::vector<NavGraphModifier*>(st.impl->modifiers)) m->OnPostScan(*st.world);
    // Comes after the modifiers so that the area ids include the connections and walkability they
    // changed.
    st.world->FloodFill();
    st.finished = true;
    --st.impl->activeScans;
    // Time since the scan was created, including whatever the caller did between steps.
    st.impl->lastScanTime = std::chrono::duration<float>(std::chrono::steady_clock::now() - st.started).count();
    return {1.0f, "Done"};
  } catch (...) {
    // A failure ends the scan for good, and `finished` keeps the destructor from counting it out
    // twice. Graphs installed earlier keep their new nodes, while one that failed while preparing
    // or building tiles keeps its old ones.
    st.finished = true;
    --st.impl->activeScans;
    throw;
  }
}

// On a scan that is already done it takes no step and reports \"Done\".
NavProgress NavScan::Run() {
  NavProgress p{1.0f, "Done"};
  while (!done()) p = Step();
  return p;
}

// Only sets the scan up; the work happens in Step. The world counts as scanning from here until
// the scan finishes, fails or is destroyed. With no recast graph the first step still calls the
// modifiers and the flood fill.
NavScan NavWorld::ScanAsync() {
  auto s = std::make_unique<NavScan::State>();
  s->world = this;
  s->impl = impl_.get();
  s->worldAlive = impl_->alive;
  for (int i = 0; i < GraphCount(); ++i)
    if (impl_->graphs[i] && impl_->graphs[i]->type() == NavGraphType::Recast) s->graphs.push_back(i);
  s->started = std::chrono::steady_clock::now();
  ++impl_->activeScans;
  return NavScan(std::move(s));
}

NavScan NavWorld::ScanAsync(int graphIndex) {
  auto s = std::make_unique<NavScan::State>();
  s->world = this;
  s->impl = impl_.get();
  s->worldAlive = impl_->alive;
  // An index out of range or a graph of another kind is no error: the list stays empty and the
  // first step goes straight to the closing work.
  if (graphIndex >= 0 && graphIndex < GraphCount() && impl_->graphs[graphIndex] &&
      impl_->graphs[graphIndex]->type() == NavGraphType::Recast)
    s->graphs.push_back(graphIndex);
  s->started = std::chrono::steady_clock::now();
  ++impl_->activeScans;
  return NavScan(std::move(s));
}

// Blocks until every recast graph is done; a NavError from a step passes on to the caller.
void NavWorld::Scan() { ScanAsync().Run(); }

}  // namespace fp
