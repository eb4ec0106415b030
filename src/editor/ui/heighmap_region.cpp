/*
 * Copies a rectangle of heights out of the heightmap, lets callers change the copy and writes it
 * back on request. BrushRectangle does the geometry: it places the brush square in sample
 * coordinates and clips it to the buffer. Edits through ForEach touch only the copy until Apply
 * sends it to the heightmap, which must still exist then, since the region keeps a plain pointer
 * to it.
 */
#include "editor/ui/heighmap_region.h"

#include <algorithm>
#include <cmath>

#include "editor/map_editor_terrain.h"

namespace fp {

namespace {

// Clips one axis on both sides: a brush wider than the buffer keeps only the part over it.
void ClipAxis(int& base, int& extent, int& center, int bufferExtent) {
  // Cutting the low side shifts the centre by the same amount. With base -2, extent 8 and centre
  // 4, the result is base 0, extent 6 and centre 2, still the same sample of the buffer.
  if (base < 0) {
    center += base;
    extent = std::max(0, base + extent);
    base = 0;
  }
  // A base beyond the buffer gives extent 0: base 120 in a buffer of 100 would otherwise yield
  // -20.
  if (base + extent > bufferExtent) extent = std::max(0, bufferExtent - base);
}

}  // namespace

BrushRectangle BrushRectangle::Around(double samplesPerUnit, float brushSize, float px, float py, int bufferWidth,
                                      int bufferHeight) {
  BrushRectangle r;
  // size keeps the unclipped side, because the falloff depends on the full brush; only width and
  // height shrink at the edges.
  r.size = static_cast<int>(std::lround(static_cast<float>(samplesPerUnit) * brushSize));
  const int half = r.size / 2;
  r.width = r.height = std::max(0, r.size);
  r.xCenter = r.yCenter = half;
  r.xBase = static_cast<int>(std::floor(px)) - half;
  r.yBase = static_cast<int>(std::floor(py)) - half;
  ClipAxis(r.xBase, r.width, r.xCenter, bufferWidth);
  ClipAxis(r.yBase, r.height, r.yCenter, bufferHeight);
  return r;
}

float BrushRectangle::DistanceFalloff(int x, int y) const {
  // Also keeps the divisor below from being zero. For size 9 the falloff is 1 at the centre, 0.5
  // at distance 2 and 0 from distance 4 on.
  if (size <= 1) return 0.0f;
  const float dx = static_cast<float>(x - xCenter), dy = static_cast<float>(y - yCenter);
  const float d = std::sqrt(dx * dx + dy * dy);
  return std::clamp(1.0f - 2.0f * d / static_cast<float>(size - 1), 0.0f, 1.0f);
}

HeighmapRegion::HeighmapRegion(MapEditorTerrain& terrain) : HeighmapRegion(terrain.GetHeightmap()) {}

HeighmapRegion::HeighmapRegion(TerrainHeightmap& map) : heightmap(&map) {
  size = map.width();
  xCenter = yCenter = map.width() / 2;
  width = map.width();
  height = map.height();
  heights = map.GetHeights(0, 0, width, height);
}

HeighmapRegion::HeighmapRegion(MapEditorTerrain& terrain, float brushSize, const Vector3& worldPoint)
    : HeighmapRegion(terrain.GetHeightmap(), brushSize, terrain.WorldPositionToHeightmapCoords(worldPoint)) {}

HeighmapRegion::HeighmapRegion(TerrainHeightmap& map, float brushSize, const Vector3& samplePoint) : heightmap(&map) {
  Take(BrushRectangle::Around(map.resolution(), brushSize, samplePoint.x, samplePoint.y, map.width(), map.height()));
  // An empty rectangle (the point lies beyond the map) holds nothing and changes nothing.
  if (width > 0 && height > 0) heights = map.GetHeights(xBase, yBase, width, height);
}

void HeighmapRegion::Take(const BrushRectangle& r) {
  size = r.size;
  yCenter = r.yCenter;
  xCenter = r.xCenter;
  width = r.width;
  height = r.height;
  xBase = r.xBase;
  yBase = r.yBase;
}

// Works in place, so a modifier that samples neighbours from this same region sees some already
// changed. Sampling from a Clone gives the old values.
void HeighmapRegion::ForEach(const HeightmapModifier& modifier) {
  if (width <= 0 || height <= 0) return;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) heights[x][y] = modifier(heights[x][y], x, y);
}

void HeighmapRegion::Apply() const {
  if (width <= 0 || height <= 0) return;
  heightmap->SetHeights(xBase, yBase, heights);
}

// Needs width and height of at least 1, since clamping to an upper bound below the lower one is
// undefined.
double ClampedCell(const Grid2& grid, int width, int height, int x, int y) {
  return grid[static_cast<size_t>(std::clamp(x, 0, width - 1))][static_cast<size_t>(std::clamp(y, 0, height - 1))];
}

double MultisampleCells(const Grid2& grid, int width, int height, int x, int y, int n) {
  if (n <= 0) return ClampedCell(grid, width, height, x, y);
  // An odd n is centred: n = 3 at x = 5 covers 4 to 6. An even n leans low: n = 4 covers 3 to 6.
  // Past an edge, the edge cell is counted repeatedly.
  const int x0 = x - n / 2, y0 = y - n / 2;
  double sum = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) sum += ClampedCell(grid, width, height, x0 + i, y0 + j);
  return sum / (static_cast<double>(n) * n);
}

double HeighmapRegion::GetHeight(int x, int y) const { return ClampedCell(heights, width, height, x, y); }

double HeighmapRegion::Multisample(int x, int y, int n) const { return MultisampleCells(heights, width, height, x, y, n); }

}  // namespace fp
