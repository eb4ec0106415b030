/*
 * Keeps grids of heights and layer weights in double precision and swaps the index order whenever
 * a rectangle crosses to the terrain's float rows. Reads are answered from the grids, so changes
 * made to the terrain elsewhere show only after an explicit read-back. On the texture side the
 * layer list, the terrain's splat layers and the weights in each cell are matched by index, so
 * adding or removing a layer has to change all three. Both classes hold the terrain by plain
 * pointer, so it must outlive their use.
 */
#include "editor/terrain_heightmap.h"

#include <algorithm>
#include <stdexcept>

#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/terrain.h"

namespace fp {

namespace {

// An empty region passes only if its corner lies inside the map. On a map 513 wide, x = 500 with w
// = 13 passes and w = 14 throws. The flag picks the exception type as well as the text.
void CheckRegionOf(int x, int y, int w, int h, int width, int height, bool heightmap) {
  if (w < 0) throw std::invalid_argument("Region width must be larger than or equal to zero. (Parameter 'width')");
  if (h < 0) throw std::invalid_argument("Region height must be larger than or equal to zero. (Parameter 'height')");
  if (x >= 0 && y >= 0 && x < width && y < height && x + w <= width && y + h <= height) return;
  if (heightmap) throw std::out_of_range("Trying to access data outside of heightmap.");
  throw std::invalid_argument("Trying to access data outside of alphamap.");
}

// Neither class stores the returned reference, so each operation works on the data the terrain has
// at that moment. The map sizes, however, stay as the constructors read them.
TerrainData& DataOf(Terrain& terrain) {
  if (!terrain.terrainData) throw std::invalid_argument("The terrain has no terrain data (Parameter 'terrain')");
  return *terrain.terrainData;
}

}  // namespace

TerrainHeightmap::TerrainHeightmap(Terrain& terrain) : terrain_(&terrain) {
  TerrainData& data = DataOf(terrain);
  width_ = height_ = data.heightmapResolution();
  resolution_ = static_cast<double>(static_cast<float>(width_) / data.size.x);
  // The grid must have its full size before the read below, which assigns samples by index.
  samples_.assign(width_, std::vector<double>(height_, 0.0));
  ReadFromTerrain(0, 0, width_, height_);
}

void TerrainHeightmap::CheckRegion(int x, int y, int w, int h) const { CheckRegionOf(x, y, w, h, width_, height_, true); }

Grid2 TerrainHeightmap::GetHeights(int x, int y, int w, int h) const {
  CheckRegion(x, y, w, h);
  Grid2 out(w, std::vector<double>(h));
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) out[i][j] = samples_[x + i][y + j];
  return out;
}

// The height of the rectangle is taken from the first column, and every other column must match
// it. An empty grid counts as a 0 x 0 region, whose corner is still checked.
void TerrainHeightmap::SetHeights(int x, int y, const Grid2& values) {
  const int w = static_cast<int>(values.size());
  const int h = w ? static_cast<int>(values[0].size()) : 0;
  CheckRegion(x, y, w, h);
  for (int i = 0; i < w; ++i) {
    if (static_cast<int>(values[i].size()) != h) throw std::invalid_argument("The heights are not a rectangle (Parameter 'values')");
    for (int j = 0; j < h; ++j) samples_[x + i][y + j] = values[i][j];
  }
  WriteToTerrain(x, y, w, h);
}

void TerrainHeightmap::ReadFromTerrain(int x, int y, int w, int h) {
  CheckRegion(x, y, w, h);
  const auto rows = DataOf(*terrain_).GetHeights(x, y, w, h);
  // The loops also stop at the size of the returned rows; samples beyond them keep their old
  // values.
  for (int j = 0; j < h && j < static_cast<int>(rows.size()); ++j)
    for (int i = 0; i < w && i < static_cast<int>(rows[j].size()); ++i) samples_[x + i][y + j] = rows[j][i];
}

void TerrainHeightmap::WriteToTerrain(int x, int y, int w, int h) {
  CheckRegion(x, y, w, h);
  std::vector<std::vector<float>> rows(h, std::vector<float>(w));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) rows[j][i] = static_cast<float>(samples_[x + i][y + j]);
  TerrainData& data = DataOf(*terrain_);
  data.SetHeights(x, y, rows);
  // The collider holds the same samples, row by row along z.
  if (TerrainCollider* c = terrain_->gameObject()->GetComponent<TerrainCollider>()) {
    const int n = data.heightmapResolution();
    std::vector<float> all(static_cast<size_t>(n) * n);
    // The collider is given a whole grid at a time, so a partial write starts from its current
    // heights and patches only the changed rectangle. In a 513 grid, the sample at x = 2, y = 3
    // sits at index 3 * 513 + 2 = 1541.
    if (c->width() == n && c->depth() == n && c->heights().size() == all.size()) all = c->heights();
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) all[static_cast<size_t>(y + j) * n + (x + i)] = rows[j][i];
    c->SetHeights(n, n, std::move(all), data.size);
  }
}

double TerrainHeightmap::FindMaximumValue() const {
  // Starting from 0 means an empty map, or one without positive samples, yields 0.
  double best = 0.0;
  for (const auto& column : samples_)
    for (double v : column) best = std::max(best, v);
  return best;
}

TerrainAlphamap::TerrainAlphamap(Terrain& terrain) : terrain_(&terrain) {
  TerrainData& data = DataOf(terrain);
  width_ = height_ = data.alphamapResolution();
  resolution_ = static_cast<double>(static_cast<float>(width_) / data.size.x);
  // Each cell starts with no weights, matching the empty layer list; Weight must not be called
  // until a layer has been added.
  samples_.assign(width_, std::vector<std::vector<double>>(height_));
}

// Materials are shared and can outlive the alphamap, while their texture handlers capture this.
// The flag keeps those handlers from touching a destroyed map.
TerrainAlphamap::~TerrainAlphamap() { *alive_ = false; }

void TerrainAlphamap::CheckRegion(int x, int y, int w, int h) const { CheckRegionOf(x, y, w, h, width_, height_, false); }

// Compares addresses and searches anew on each call, so indices need no upkeep when layers move
// down after a removal.
int TerrainAlphamap::Layer::FindIndex() const {
  if (!alphamap) return -1;
  for (size_t i = 0; i < alphamap->layers_.size(); ++i)
    if (alphamap->layers_[i].get() == this) return static_cast<int>(i);
  return -1;
}

// Extends the layer list and the terrain's splat layers together but leaves the weights alone; the
// callers must give each cell its matching entry. The material must not be null.
void TerrainAlphamap::AddLayer(std::shared_ptr<MapEditorMaterial> material) {
  auto layer = std::make_shared<Layer>();
  layer->alphamap = this;
  layer->material = std::move(material);
  TerrainData& data = DataOf(*terrain_);
  // The terrain's own layers (the biome's plain ground) give way to the level's first layer.
  if (layers_.empty()) data.terrainLayers.clear();
  data.terrainLayers.push_back(layer->material->GetSplatPrototype());
  layers_.push_back(layer);
  // The layer owns its material and the material owns this handler, so capturing the layer
  // strongly would form a cycle that never frees either.
  std::weak_ptr<Layer> weak = layer;
  std::weak_ptr<bool> alive = alive_;
  layer->material->onTextureChanged->handlers.push_back([this, weak, alive] {
    auto l = weak.lock();
    if (l && !alive.expired() && *alive.lock()) RefreshSplatLayer(*l);
  });
}

void TerrainAlphamap::RefreshSplatLayer(const Layer& layer) {
  const int index = layer.FindIndex();
  // A removed layer can still be alive in an undo snapshot; a texture change in its material then
  // must not overwrite another layer's slot.
  if (index < 0) return;
  TerrainData& data = DataOf(*terrain_);
  if (index < static_cast<int>(data.terrainLayers.size())) data.terrainLayers[static_cast<size_t>(index)] = layer.material->GetSplatPrototype();
}

void TerrainAlphamap::InitializeFromTerrain() {
  TerrainData& data = DataOf(*terrain_);
  layers_.clear();
  for (const std::shared_ptr<TerrainLayer>& splat : data.terrainLayers) {
    auto layer = std::make_shared<Layer>();
    layer->alphamap = this;
    // A null splat layer still gets a default material, which keeps the layer indices in step with
    // the terrain's list.
    layer->material = std::make_shared<MapEditorMaterial>(splat ? *splat : TerrainLayer());
    layers_.push_back(layer);
    std::weak_ptr<Layer> weak = layer;
    std::weak_ptr<bool> alive = alive_;
    layer->material->onTextureChanged->handlers.push_back([this, weak, alive] {
      auto l = weak.lock();
      if (l && !alive.expired() && *alive.lock()) RefreshSplatLayer(*l);
    });
  }
  const size_t n = layers_.size();
  samples_.assign(width_, std::vector<std::vector<double>>(height_, std::vector<double>(n, 0.0)));
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y) {
      for (size_t k = 0; k < n; ++k) samples_[x][y][k] = data.GetAlphamap(x, y, static_cast<int>(k));
      Normalize(x, y);
    }
}

void TerrainAlphamap::ReadBackFromTerrain() {
  TerrainData& data = DataOf(*terrain_);
  // Only layers present on both sides are read. Weights of further layers keep their values and
  // still count in the normalisation.
  const int n = std::min(numLayers(), static_cast<int>(data.terrainLayers.size()));
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y) {
      for (int k = 0; k < n; ++k) samples_[x][y][k] = data.GetAlphamap(x, y, k);
      Normalize(x, y);
    }
}

std::shared_ptr<TerrainAlphamap::Layer> TerrainAlphamap::CreateEmptyLayer(std::shared_ptr<MapEditorMaterial> material) {
  AddLayer(std::move(material));
  // Done after AddLayer so that the new layer is included in the size of every cell.
  samples_.assign(width_, std::vector<std::vector<double>>(height_, std::vector<double>(layers_.size(), 0.0)));
  return layers_.back();
}

std::shared_ptr<TerrainAlphamap::Layer> TerrainAlphamap::CreateLayer(std::shared_ptr<MapEditorMaterial> material) {
  // The tiny weight matters for the first layer: alone in its cell, it normalises to 1 and covers
  // the whole terrain. Beside weights that sum to 1 it stays near 0.000001.
  for (auto& column : samples_)
    for (auto& cell : column) cell.push_back(0.000001);
  AddLayer(std::move(material));
  NormalizeAll();
  WriteToTerrain(0, 0, width_, height_);
  return layers_.back();
}

// Remaining weights are scaled up to fill the gap: taking the first out of 0.5, 0.3, 0.2 leaves
// 0.6 and 0.4. A cell that held only the removed layer stays at zero. A null or already removed
// layer changes nothing.
void TerrainAlphamap::RemoveLayer(const std::shared_ptr<Layer>& layer) {
  const int k = layer ? layer->FindIndex() : -1;
  if (k < 0) return;
  layers_.erase(layers_.begin() + k);
  TerrainData& data = DataOf(*terrain_);
  if (k < static_cast<int>(data.terrainLayers.size())) data.terrainLayers.erase(data.terrainLayers.begin() + k);
  for (auto& column : samples_)
    for (auto& cell : column)
      if (k < static_cast<int>(cell.size())) cell.erase(cell.begin() + k);
  NormalizeAll();
  WriteToTerrain(0, 0, width_, height_);
}

// Weights are copied in full, but layers and splat layers only as shared pointers, so edits made
// inside a material are not part of the snapshot. The snapshot points back to this alphamap and
// must not be reverted after it is gone.
TerrainAlphamap::State TerrainAlphamap::GetState() const {
  State s;
  s.alphamap = const_cast<TerrainAlphamap*>(this);
  s.layers = layers_;
  s.prototypes = DataOf(*terrain_).terrainLayers;
  s.samples = samples_;
  return s;
}

size_t TerrainAlphamap::State::SampleCount() const {
  size_t n = 0;
  for (const auto& column : samples)
    for (const auto& cell : column) n += cell.size();
  return n;
}

void TerrainAlphamap::State::Revert() const {
  TerrainAlphamap* a = alphamap;
  if (!a) return;
  // Layers and weights must both be restored before the write, which takes the layer count from
  // the list and reads that many weights from each cell.
  a->layers_ = layers;
  DataOf(*a->terrain_).terrainLayers = prototypes;
  a->samples_ = samples;
  a->WriteToTerrain(0, 0, a->width_, a->height_);
}

void TerrainAlphamap::NormalizeAll() {
  for (int x = 0; x < width_; ++x)
    for (int y = 0; y < height_; ++y) Normalize(x, y);
}

Grid2 TerrainAlphamap::GetAlpha(const Layer& layer, int x, int y, int w, int h) const {
  CheckRegion(x, y, w, h);
  const int k = layer.FindIndex();
  if (k < 0 || k >= numLayers()) throw std::invalid_argument("Trying to access a layer that does not exist.");
  Grid2 out(w, std::vector<double>(h));
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j) out[i][j] = samples_[x + i][y + j][k];
  return out;
}

// Layers that the grid leaves out keep their old weights until normalisation rescales the cell.
// Writing only 0.9 for the first layer over 0.6 and 0.4 gives 0.9 / 1.3 = 0.69 and 0.4 / 1.3 =
// 0.31.
void TerrainAlphamap::SetAlpha(int x, int y, const Grid3& values) {
  const int w = static_cast<int>(values.size());
  const int h = w ? static_cast<int>(values[0].size()) : 0;
  CheckRegion(x, y, w, h);
  for (int i = 0; i < w; ++i) {
    if (static_cast<int>(values[i].size()) != h) throw std::invalid_argument("The weights are not a rectangle (Parameter 'values')");
    for (int j = 0; j < h; ++j) {
      const auto& cell = values[i][j];
      if (static_cast<int>(cell.size()) > numLayers()) throw std::invalid_argument("Trying to access a layer that does not exist.");
      for (size_t k = 0; k < cell.size(); ++k) samples_[x + i][y + j][k] = cell[k];
      Normalize(x + i, y + j);
    }
  }
  WriteToTerrain(x, y, w, h);
}

void TerrainAlphamap::Normalize(int x, int y) {
  if (layers_.empty()) return;
  auto& cell = samples_[x][y];
  double sum = 0.0;
  for (double v : cell) sum += v;
  // A cell whose weights are all zero is left so, since dividing by the sum would turn them into
  // NaN.
  if (sum > 0.0)
    for (double& v : cell) v /= sum;
}

// Every cell in the rectangle must already hold a weight for each listed layer, as the inner loop
// indexes by the layer count.
void TerrainAlphamap::WriteToTerrain(int x, int y, int w, int h) {
  CheckRegion(x, y, w, h);
  std::vector<std::vector<std::vector<float>>> maps(h, std::vector<std::vector<float>>(w, std::vector<float>(layers_.size())));
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      for (size_t k = 0; k < layers_.size(); ++k) maps[j][i][k] = static_cast<float>(samples_[x + i][y + j][k]);
  DataOf(*terrain_).SetAlphamaps(x, y, maps);
}

}  // namespace fp
