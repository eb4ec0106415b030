#pragma once
// A rectangle of one texture layer's weights cut out of the editor alphamap, with its own copy:
// the whole map or the brush square around a world point (the same rectangle and falloff as the
// height regions). Writing it back renormalises every touched cell across all layers.
#include <functional>
#include <memory>

#include "editor/terrain_heightmap.h"
#include "editor/ui/heighmap_region.h"
#include "engine/math/vector3.h"

namespace fp {

class MapEditorTerrain;

class AlphamapRegion {
 public:
  using AlphaModifier = std::function<double(double value, int x, int y)>;

  int size = 0;
  int yCenter = 0, xCenter = 0;
  int width = 0, height = 0;
  int xBase = 0, yBase = 0;
  Grid2 samples;  // [x][y] of the layer
  TerrainAlphamap* alphamap = nullptr;
  std::shared_ptr<TerrainAlphamap::Layer> layer;

  // The whole alphamap, of one layer. A layer no longer in the map is refused ("Trying to access
  // a layer that does not exist.").
  AlphamapRegion(MapEditorTerrain& terrain, std::shared_ptr<TerrainAlphamap::Layer> layer);
  AlphamapRegion(TerrainAlphamap& map, std::shared_ptr<TerrainAlphamap::Layer> layer);
  // The brush square of `brushSize` world units around a world point.
  AlphamapRegion(MapEditorTerrain& terrain, std::shared_ptr<TerrainAlphamap::Layer> layer, float brushSize,
                 const Vector3& worldPoint);
  // The brush square around a point in alphamap sample coordinates.
  AlphamapRegion(TerrainAlphamap& map, std::shared_ptr<TerrainAlphamap::Layer> layer, float brushSize,
                 const Vector3& samplePoint);

  AlphamapRegion Clone() const { return *this; }
  void ForEach(const AlphaModifier& modifier);
  // Writes the layer's weights back at (xBase, yBase); the other layers of each cell keep their
  // weights before the cell is renormalised.
  void Apply() const;
  double GetAlpha(int x, int y) const;
  float DistanceFalloff(int x, int y) const {
    return BrushRectangle{size, yCenter, xCenter, width, height, xBase, yBase}.DistanceFalloff(x, y);
  }
  double Multisample(int x, int y, int n) const;
  size_t SampleCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

}  // namespace fp
