// Graph bytes: "FPNV", version, payload size, FNV-1a checksum of the payload, then the payload
// (graphs with their settings, nodes and connections). A reader checks magic, version, size and
// checksum first, then every count against the bytes that remain, and every reference at the end.
#include <cmath>
#include <cstring>

#include "engine/nav/nav_world_impl.h"

namespace fp {

namespace {

// Folds each byte in by xor and then multiplies, letting the 32-bit product wrap, so the order of
// the bytes matters as well as their values. Empty input returns the start value.
uint32_t Fnv1a(const uint8_t* p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 16777619u;
  }
  return h;
}

struct Writer {
  std::vector<uint8_t> b;
  void U8(uint8_t v) { b.push_back(v); }
  void U32(uint32_t v) {
    // Lowest byte first, whatever the byte order of the machine: 0x01020304 is stored as 04 03 02
    // 01. Reader::U32 undoes exactly this.
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void F32(float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    U32(v);
  }
  void V3(const Vector3& v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Str(const std::string& s) {
    U32(static_cast<uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
  }
};

// A cursor over bytes it does not own, so they must outlive it. Reads go through Need before they
// touch p, which keeps pos <= n and so keeps left() from wrapping below zero.
struct Reader {
  const uint8_t* p;
  size_t n;
  size_t pos = 0;
  size_t left() const { return n - pos; }
  void Need(size_t k, const char* what) {
    // Compares with what is left instead of testing pos + k against n, since a huge k could
    // overflow that sum.
    if (left() < k) throw NavError(std::string("Navigation graph data is truncated while reading ") + what);
  }
  uint8_t U8(const char* what) {
    Need(1, what);
    return p[pos++];
  }
  uint32_t U32(const char* what) {
    Need(4, what);
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[pos + i]) << (8 * i);
    pos += 4;
    return v;
  }
  int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
  float F32(const char* what) {
    uint32_t v = U32(what);
    float f;
    std::memcpy(&f, &v, 4);
    // A matching checksum says nothing about the values themselves, so NaN and infinity are
    // refused here, before they can upset distance comparisons.
    if (!std::isfinite(f)) throw NavError(std::string("Navigation graph data has a bad number in ") + what);
    return f;
  }
  Vector3 V3(const char* what) {
    float x = F32(what), y = F32(what), z = F32(what);
    return {x, y, z};
  }
  std::string Str(const char* what) {
    uint32_t len = U32(what);
    Need(len, what);
    std::string s(reinterpret_cast<const char*>(p + pos), len);
    pos += len;
    return s;
  }
  // A count of items of at least minBytes each must fit in what is left.
  uint32_t Count(size_t minBytes, const char* what) {
    uint32_t c = U32(what);
    // Dividing avoids the overflow that c * minBytes could have. With 100 bytes left and nodes of
    // at least 29 bytes, a count of 3 is accepted and 4 throws, before the caller resizes a vector
    // to it.
    if (minBytes > 0 && c > left() / minBytes)
      throw NavError(std::string("Navigation graph data has an impossible count of ") + what + " (" + std::to_string(c) + ")");
    return c;
  }
};

constexpr uint8_t MAGIC[4] = {'F', 'P', 'N', 'V'};
constexpr size_t HEADER = 16;

// The fields carry no names or lengths, so their order here is the format: ReadSettings must read
// the same 82 bytes in the same order. A change to one needs the same change in the other and a
// new SERIAL_VERSION, so that older data is refused.
void WriteSettings(Writer& w, const RecastGraphSettings& s) {
  w.V3(s.forcedBoundsCenter);
  w.V3(s.forcedBoundsSize);
  w.V3(s.rotation);
  w.U8(s.useTiles ? 1 : 0);
  w.I32(s.tileSize);
  for (float f : {s.cellSize, s.cellHeight, s.characterRadius, s.walkableHeight, s.walkableClimb, s.maxSlope,
                  s.minRegionSize, s.maxEdgeLength, s.maxEdgeError})
    w.F32(f);
  w.I32(s.layerMask);
  w.U8(s.rasterize == NavRasterize::Meshes ? 1 : 0);
}

RecastGraphSettings ReadSettings(Reader& r) {
  RecastGraphSettings s;
  s.forcedBoundsCenter = r.V3("graph settings");
  s.forcedBoundsSize = r.V3("graph settings");
  s.rotation = r.V3("graph settings");
  s.useTiles = r.U8("graph settings") != 0;
  s.tileSize = r.I32("graph settings");
  for (float* f : {&s.cellSize, &s.cellHeight, &s.characterRadius, &s.walkableHeight, &s.walkableClimb, &s.maxSlope,
                   &s.minRegionSize, &s.maxEdgeLength, &s.maxEdgeError})
    *f = r.F32("graph settings");
  s.layerMask = r.I32("graph settings");
  s.rasterize = r.U8("graph settings") ? NavRasterize::Meshes : NavRasterize::Colliders;
  return s;
}

}  // namespace

struct NavSerializer {
  static std::vector<uint8_t> Write(const NavWorld::Impl& im, bool withSettings) {
    Writer w;
    w.U32(static_cast<uint32_t>(im.graphs.size()));
    for (const auto& g : im.graphs) {
      w.U8(static_cast<uint8_t>(g->type()));
      w.Str(g->name_);
      const auto* rg = dynamic_cast<const RecastGraph*>(g.get());
      // Point graphs have no settings, and withSettings can leave them out for recast graphs; the
      // flag tells Read whether the block follows. A recast graph loaded without it has default
      // settings.
      w.U8(rg && withSettings ? 1 : 0);
      if (rg && withSettings) WriteSettings(w, rg->settings);
      w.U32(static_cast<uint32_t>(g->nodes_.size()));
      for (const NavNode& n : g->nodes_) {
        // Bit 0 is triangle, bit 1 removed, bit 2 walkable: a live walkable triangle gives 5.
        // Removed nodes are written too, because connections name nodes by index and skipping one
        // would shift the indexes after it.
        w.U8(static_cast<uint8_t>((n.isTriangle_ ? 1 : 0) | (n.removed_ ? 2 : 0) | (n.walkable() ? 4 : 0)));
        w.V3(n.position_);
        if (n.isTriangle_)
          for (const Vector3& v : n.vertices_) w.V3(v);
        w.U32(n.tag());
        w.U32(n.penalty());
        w.U32(n.area_);
        w.U32(static_cast<uint32_t>(n.connections_.size()));
        for (const NavConnection& c : n.connections_) {
          w.I32(c.target.graph);
          w.I32(c.target.index);
          w.U32(c.cost);
          w.U8(c.hasPortal ? 1 : 0);
          if (c.hasPortal) {
            w.V3(c.portalLeft);
            w.V3(c.portalRight);
          }
        }
      }
    }
    std::vector<uint8_t> out(HEADER);
    std::memcpy(out.data(), MAGIC, 4);
    Writer h;
    h.U32(NavWorld::SERIAL_VERSION);
    h.U32(static_cast<uint32_t>(w.b.size()));
    h.U32(Fnv1a(w.b.data(), w.b.size()));
    std::memcpy(out.data() + 4, h.b.data(), 12);
    out.insert(out.end(), w.b.begin(), w.b.end());
    return out;
  }

  static std::vector<std::unique_ptr<NavGraph>> Read(std::span<const uint8_t> bytes) {
    if (bytes.size() < HEADER) throw NavError("Navigation graph data is truncated: no header");
    if (std::memcmp(bytes.data(), MAGIC, 4) != 0) throw NavError("Navigation graph data has a wrong magic number");
    Reader hr{bytes.data() + 4, 12};
    uint32_t version = hr.U32("header"), size = hr.U32("header"), sum = hr.U32("header");
    if (version != NavWorld::SERIAL_VERSION)
      throw NavError("Navigation graph data has version " + std::to_string(version) + ", expected " +
                     std::to_string(NavWorld::SERIAL_VERSION));
    // The length check at the top keeps this subtraction from wrapping. Both directions are
    // tested, so the payload fills the rest exactly and the checksum reads only bytes that exist.
    if (bytes.size() - HEADER < size) throw NavError("Navigation graph data is truncated");
    if (bytes.size() - HEADER > size) throw NavError("Navigation graph data has extra bytes after the end");
    if (Fnv1a(bytes.data() + HEADER, size) != sum) throw NavError("Navigation graph data is corrupted (checksum mismatch)");

    Reader r{bytes.data() + HEADER, size};
    std::vector<std::unique_ptr<NavGraph>> graphs;
    // The smallest graph has type 1, name length 4, settings flag 1 and node count 4, which makes
    // 10 bytes.
    uint32_t graphCount = r.Count(10, "graphs");
    for (uint32_t gi = 0; gi < graphCount; ++gi) {
      uint8_t type = r.U8("graph type");
      std::unique_ptr<NavGraph> g;
      if (type == static_cast<uint8_t>(NavGraphType::Recast)) g = std::make_unique<RecastGraph>();
      else if (type == static_cast<uint8_t>(NavGraphType::Point)) g = std::make_unique<PointGraph>();
      else throw NavError("Navigation graph data has an unknown graph type " + std::to_string(type));
      g->name_ = r.Str("graph name");
      g->index_ = static_cast<int>(gi);
      if (r.U8("graph settings flag")) {
        auto* rg = dynamic_cast<RecastGraph*>(g.get());
        if (!rg) throw NavError("Navigation graph data has recast settings on a point graph");
        rg->settings = ReadSettings(r);
      }
      // The smallest node has flags 1, position 12, then tag, penalty, area and connection count
      // at 4 each, together 29 bytes. A triangle adds 36 for its corners.
      uint32_t nodeCount = r.Count(29, "nodes");
      g->nodes_.resize(nodeCount);
      for (NavNode& n : g->nodes_) {
        uint8_t flags = r.U8("node flags");
        if (flags & ~7u) throw NavError("Navigation graph data has bad node flags");
        n.isTriangle_ = flags & 1;
        n.removed_ = flags & 2;
        n.SetWalkable(flags & 4);
        n.position_ = r.V3("node position");
        if (n.isTriangle_)
          for (Vector3& v : n.vertices_) v = r.V3("node vertices");
        uint32_t tag = r.U32("node tag");
        // SetTag masks with 31, so 32 would silently become tag 0; it is refused instead.
        if (tag > 31) throw NavError("Navigation graph data has node tag " + std::to_string(tag) + " above 31");
        n.SetTag(tag);
        n.SetPenalty(r.U32("node penalty"));
        n.area_ = r.U32("node area");
        // Target graph, target index and cost take 4 bytes each and the portal flag 1, so 13 at
        // least; a portal adds 24.
        uint32_t cc = r.Count(13, "connections");
        n.connections_.resize(cc);
        for (NavConnection& c : n.connections_) {
          c.target.graph = r.I32("connection");
          c.target.index = r.I32("connection");
          c.cost = r.U32("connection cost");
          uint8_t portal = r.U8("connection portal flag");
          if (portal > 1) throw NavError("Navigation graph data has a bad portal flag");
          c.hasPortal = portal;
          if (c.hasPortal) {
            c.portalLeft = r.V3("portal");
            c.portalRight = r.V3("portal");
          }
        }
      }
      graphs.push_back(std::move(g));
    }
    if (r.left() != 0) throw NavError("Navigation graph data has extra bytes after the last graph");
    // Checked only now because a connection may point into a graph that is read later. A removed
    // node passes, as its slot still exists.
    for (const auto& g : graphs)
      for (const NavNode& n : g->nodes_)
        for (const NavConnection& c : n.connections_)
          if (c.target.graph < 0 || c.target.graph >= static_cast<int>(graphs.size()) || c.target.index < 0 ||
              c.target.index >= graphs[c.target.graph]->NodeCount())
            throw NavError("Navigation graph data has a connection to a missing node");
    return graphs;
  }
};

std::vector<uint8_t> NavWorld::SerializeGraphs(bool withSettings) const {
  // Searches take the shared lock too and can go on meanwhile, while structural edits wait. Tags,
  // penalties and walkability are atomics and may still change during the write.
  std::shared_lock lock(impl_->structure);
  return NavSerializer::Write(*impl_, withSettings);
}

// Replaces all graphs of the world. Parsing and grid building work on local graphs before the lock
// is taken, so a throw leaves the world as it was and searches wait only for the swap. References
// and pointers to the earlier graphs dangle afterwards.
void NavWorld::DeserializeGraphs(std::span<const uint8_t> bytes) {
  auto graphs = NavSerializer::Read(bytes);
  // The bytes hold no grid, and without one NearestInRecast returns at once and finds no node.
  for (auto& g : graphs)
    if (auto* rg = dynamic_cast<RecastGraph*>(g.get())) rg->BuildGrid();
  std::unique_lock lock(impl_->structure);
  impl_->graphs = std::move(graphs);
  impl_->RebuildOffsets();
}

}  // namespace fp
