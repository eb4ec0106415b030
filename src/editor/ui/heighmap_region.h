#pragma once
// A rectangle of height samples cut out of the editor heightmap, with its own copy of the samples:
// either the whole map (an undo snapshot) or the square a brush covers around a world point,
// clipped to the map. Region x runs along world x, region y along world z; the brush centre is
// kept in region coordinates, so a rectangle clipped at the low edge keeps its falloff centred on
// the cursor.
#include <functional>

#include "editor/terrain_heightmap.h"
#include "engine/math/vector3.h"

namespace fp {

class MapEditorTerrain;

// A cell of a width x height grid ([x][y]), the coordinates clamped to its edges; and the mean of
// the n x n cells around (x, y) (the cell itself for n <= 0). The height and alpha regions sample
// their buffers with these.
double ClampedCell(const Grid2& grid, int width, int height, int x, int y);
double MultisampleCells(const Grid2& grid, int width, int height, int x, int y, int n);

// The brush square of `size` samples around a sample-coordinate point, clipped to a buffer.
struct BrushRectangle {
  int size = 0, yCenter = 0, xCenter = 0, width = 0, height = 0, xBase = 0, yBase = 0;
  // `samplesPerUnit` x `brushSize` rounded is the side in samples; `point` is in sample units
  // (x along world x, y along world z).
  static BrushRectangle Around(double samplesPerUnit, float brushSize, float px, float py, int bufferWidth, int bufferHeight);
  // 1 at the centre, 0 at half the brush width and beyond (and everywhere for a brush of one
  // sample or less).
  float DistanceFalloff(int x, int y) const;
};

class HeighmapRegion {
 public:
  using HeightmapModifier = std::function<double(double value, int x, int y)>;

  int size = 0;
  int yCenter = 0, xCenter = 0;
  int width = 0, height = 0;
  int xBase = 0, yBase = 0;
  Grid2 heights;  // [x][y]
  TerrainHeightmap* heightmap = nullptr;

  // The whole heightmap.
  explicit HeighmapRegion(MapEditorTerrain& terrain);
  explicit HeighmapRegion(TerrainHeightmap& map);
  // The brush square of `brushSize` world units around a world point.
  HeighmapRegion(MapEditorTerrain& terrain, float brushSize, const Vector3& worldPoint);
  // The brush square around a point in sample coordinates (x, y of `samplePoint`).
  HeighmapRegion(TerrainHeightmap& map, float brushSize, const Vector3& samplePoint);
  HeighmapRegion(const HeighmapRegion&) = default;
  HeighmapRegion& operator=(const HeighmapRegion&) = default;

  HeighmapRegion Clone() const { return *this; }
  // Replaces every sample [x, y] by modifier(sample, x, y), x outermost.
  void ForEach(const HeightmapModifier& modifier);
  // Writes the samples back at (xBase, yBase); the heightmap writes the rectangle to the terrain.
  void Apply() const;
  // The sample with its indices clamped into the region.
  double GetHeight(int x, int y) const;
  float DistanceFalloff(int x, int y) const { return Rectangle().DistanceFalloff(x, y); }
  // The mean of the n x n samples whose corner is (x - n/2, y - n/2).
  double Multisample(int x, int y, int n) const;
  size_t SampleCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }

 private:
  BrushRectangle Rectangle() const { return {size, yCenter, xCenter, width, height, xBase, yBase}; }
  void Take(const BrushRectangle& r);
};

}  // namespace fp
