/*
 * Cuts a rectangle of one layer's weights out of an alphamap, to be edited as a copy and written
 * back. The constructors check the layer and fill samples, ForEach changes that copy, and the map
 * itself changes only in Apply. Cell coordinates count from the rectangle's corner, which lies at
 * (xBase, yBase) in the map.
 */
#include "editor/ui/alphamap_region.h"

#include <algorithm>
#include <stdexcept>

#include "editor/map_editor_terrain.h"

namespace fp {

namespace {

const char* const NO_LAYER = "Trying to access a layer that does not exist.";

int IndexOf(const TerrainAlphamap& map, const std::shared_ptr<TerrainAlphamap::Layer>& layer) {
  const int k = layer ? layer->FindIndex() : -1;
  // A null layer gives k = -1 and throws before layer is dereferenced. The last test refuses a
  // layer that belongs to another map.
  if (k < 0 || k >= map.numLayers() || layer->alphamap != &map) throw std::invalid_argument(NO_LAYER);
  return k;
}

}  // namespace

AlphamapRegion::AlphamapRegion(MapEditorTerrain& terrain, std::shared_ptr<TerrainAlphamap::Layer> l)
    : AlphamapRegion(terrain.GetAlphamap(), std::move(l)) {}

AlphamapRegion::AlphamapRegion(TerrainAlphamap& map, std::shared_ptr<TerrainAlphamap::Layer> l)
    : alphamap(&map), layer(std::move(l)) {
  IndexOf(map, layer);
  size = map.width();
  xCenter = yCenter = map.width() / 2;
  width = map.width();
  height = map.height();
  samples = map.GetAlpha(*layer, 0, 0, width, height);
}

AlphamapRegion::AlphamapRegion(MapEditorTerrain& terrain, std::shared_ptr<TerrainAlphamap::Layer> l, float brushSize,
                               const Vector3& worldPoint)
    : AlphamapRegion(terrain.GetAlphamap(), std::move(l), brushSize, terrain.WorldPositionToAlphamapCoords(worldPoint)) {}

AlphamapRegion::AlphamapRegion(TerrainAlphamap& map, std::shared_ptr<TerrainAlphamap::Layer> l, float brushSize,
                               const Vector3& samplePoint)
    : alphamap(&map), layer(std::move(l)) {
  IndexOf(map, layer);
  const BrushRectangle r = BrushRectangle::Around(map.resolution(), brushSize, samplePoint.x, samplePoint.y, map.width(), map.height());
  size = r.size;
  yCenter = r.yCenter;
  xCenter = r.xCenter;
  width = r.width;
  height = r.height;
  xBase = r.xBase;
  yBase = r.yBase;
  // For a rectangle without cells samples stays empty, and ForEach and Apply return at once.
  if (width > 0 && height > 0) samples = map.GetAlpha(*layer, xBase, yBase, width, height);
}

void AlphamapRegion::ForEach(const AlphaModifier& modifier) {
  if (width <= 0 || height <= 0) return;
  // Cells change in place, so a modifier that reads neighbours from this region meets some already
  // changed; a Clone made beforehand keeps the old values.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) samples[x][y] = modifier(samples[x][y], x, y);
}

void AlphamapRegion::Apply() const {
  if (width <= 0 || height <= 0) return;
  // Looked up again, as the layer may have been removed or have changed its index since the region
  // was cut; a removed one throws.
  const int k = IndexOf(*alphamap, layer);
  // The weights of every layer up to this one: the others as they stand, this one replaced.
  Grid3 cells(static_cast<size_t>(width), std::vector<std::vector<double>>(static_cast<size_t>(height)));
  // For k = 2 a cell becomes weight 0, weight 1 and the sample, with the first two read from the
  // map as it is now.
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) {
      auto& cell = cells[x][y];
      cell.resize(static_cast<size_t>(k) + 1);
      for (int l = 0; l < k; ++l) cell[l] = alphamap->Weight(xBase + x, yBase + y, l);
      cell[k] = samples[x][y];
    }
  alphamap->SetAlpha(xBase, yBase, cells);
}

double AlphamapRegion::GetAlpha(int x, int y) const { return ClampedCell(samples, width, height, x, y); }

double AlphamapRegion::Multisample(int x, int y, int n) const { return MultisampleCells(samples, width, height, x, y, n); }

}  // namespace fp
