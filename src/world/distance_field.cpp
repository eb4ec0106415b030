/*
 * Bakes a grid of heights above ground and answers lookups in it. Awake only reads the bounds; the
 * field stays empty, and DistanceAtPosition returns 0, until Generate is called. Generate sizes
 * the grid, casts a ray down each column and writes the cell counts. The static helpers take
 * bounds and sizes from the singleton instance, so Generate relies on this object being that
 * instance.
 */
#include "world/distance_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include "ai/custom_graph_cache.h"
#include "engine/io/text_asset.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_graph.h"
#include "engine/nav/nav_world.h"
#include "engine/nav/seeker.h"
#include "engine/object/game_object.h"
#include "engine/physics/physics.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"

namespace fp {

namespace {
std::string FloatText(float v) {
  char buf[32];
  // to_chars writes no terminating null, so the string is cut at the returned end pointer.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

void DistanceField::Awake() {
  SingletonComponent::Awake();
  ReadBounds();
}

bool DistanceField::ReadBounds() {
  Pathfinder* pf = GetComponent<Pathfinder>();
  if (!pf) pf = Pathfinder::active();
  if (!pf) return false;
  NavWorld& world = pf->world();
  // Only an empty first graph triggers a load; graphs that already have nodes are kept.
  if (world.GraphCount() > 0 && world.graph(0)->nodes().empty()) {
    CustomGraphCache* cache = FindObjectOfType<CustomGraphCache>();
    if (cache && cache->cache) {
      try {
        world.DeserializeGraphs(cache->cache->bytes);
      } catch (const std::exception& e) {
        // A failed read is only logged, and the checks below decide whether the graph can still
        // give bounds.
        Log::Warning("Distance field: the navigation cache could not be read: " + std::string(e.what()));
      }
    }
  }
  if (world.GraphCount() == 0) return false;
  auto* graph = dynamic_cast<RecastGraph*>(world.graph(0));
  if (!graph) return false;
  // Reached only with a recast graph. On the earlier returns the bounds and layer mask keep their
  // previous values, which Generate then uses.
  bounds = Bounds(graph->settings.forcedBoundsCenter, graph->settings.forcedBoundsSize);
  layerMask_ = graph->settings.layerMask;
  return true;
}

void DistanceField::Generate() {
  ReadBounds();
  const Vector3 size = bounds.size();
  // Rounding up keeps a partial cell at the far edge: 12 m gives 3 cells.
  width = std::max(0, static_cast<int>(std::ceil(size.x / CELL_SIZE)));
  height = std::max(0, static_cast<int>(std::ceil(size.y / CELL_SIZE)));
  depth = std::max(0, static_cast<int>(std::ceil(size.z / CELL_SIZE)));
  // Widened before multiplying, so the product is not computed in int.
  const long long cells = static_cast<long long>(width) * height * depth;
  Log::Info("Generating distance field of size " + std::to_string(width) + ", " + std::to_string(height) + ", " +
            std::to_string(depth) + " (" + FloatText(static_cast<float>(cells) * 0.000008f) + " MBs)");
  // Cells start at 0, so a column whose ray hits nothing reads as ground level throughout.
  field.assign(static_cast<size_t>(cells), 0);
  for (int x = 0; x < width; ++x)
    for (int z = 0; z < depth; ++z) {
      RaycastHit hit;
      // Index height is one past the top cell, so the ray starts 3.5 m above the grid's top. The
      // extra 10 m of length covers that and the rounding up of height, so the ray still passes
      // the bottom of the bounds.
      const Vector3 origin = CoordinateToPosition(x, height, z) + Vector3::up();
      if (!Physics::Raycast(origin, Vector3::down(), hit, size.y + 10.0f, layerMask_)) continue;
      int gx, g, gz;
      PositionToCoordinate(hit.point, gx, g, gz);
      // With ground in cell 3, cell 5 stores 2, and cells 3 and below store 0.
      for (int y = 0; y < height; ++y)
        // A column taller than 255 cells keeps 255 above that, instead of wrapping round.
        field[CoordinateToIndex(x, y, z)] = static_cast<uint8_t>(y > g ? std::min(y - g, 255) : 0);
    }
}

float DistanceField::DistanceAtPosition(const Vector3& p) {
  DistanceField* f = instance.get();
  if (!f || f->field.empty()) return 0.0f;
  // The cell lookup clamps p to the grid, so the distance to the box is added back: a stored 4
  // with p 3 m outside gives 4 * 5 + 3 = 23.
  const float outside = std::sqrt(f->bounds.SqrDistance(p));
  return f->field[PositionToIndex(p)] * CELL_SIZE + outside;
}

Vector3 DistanceField::CoordinateToPosition(int x, int y, int z) {
  DistanceField* f = instance.get();
  const Vector3 min = f ? f->bounds.min() : Vector3::zero();
  return min + Vector3((x + 0.5f) * CELL_SIZE, (y + 0.5f) * CELL_SIZE, (z + 0.5f) * CELL_SIZE);
}

void DistanceField::PositionToCoordinate(const Vector3& p, int& x, int& y, int& z) {
  DistanceField* f = instance.get();
  x = y = z = 0;
  if (!f) return;
  const Vector3 c = (p - f->bounds.min()) / CELL_SIZE;
  x = std::clamp(Mathf::RoundToInt(c.x), 0, std::max(0, f->width - 1));
  y = std::clamp(Mathf::RoundToInt(c.y), 0, std::max(0, f->height - 1));
  z = std::clamp(Mathf::RoundToInt(c.z), 0, std::max(0, f->depth - 1));
}

int DistanceField::CoordinateToIndex(int x, int y, int z) {
  DistanceField* f = instance.get();
  // With height 4 and width 10, cell (2, 1, 3) is 1 + 4 * (2 + 3 * 10) = 129. Keeping y fastest
  // makes each column contiguous.
  return f ? y + f->height * (x + z * f->width) : 0;
}

int DistanceField::PositionToIndex(const Vector3& p) {
  int x, y, z;
  PositionToCoordinate(p, x, y, z);
  return CoordinateToIndex(x, y, z);
}

}  // namespace fp
