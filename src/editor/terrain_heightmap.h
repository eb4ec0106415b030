#pragma once
// Editable copies of a terrain's heights and texture weights, indexed [x, y] (x along the
// terrain's x axis, y along its z axis) against the engine's [y][x] rows; every read and write by
// rectangle converts. Writes go straight back to the terrain and its collider.
#include <memory>
#include <string>
#include <vector>

#include "editor/map_editor_material.h"

namespace fp {

class Terrain;
class TerrainLayer;

// A w x h grid of doubles, [x][y].
using Grid2 = std::vector<std::vector<double>>;
// A w x h x layers grid, [x][y][layer].
using Grid3 = std::vector<std::vector<std::vector<double>>>;

class TerrainHeightmap {
 public:
  // Refuses a terrain without data, or whose heightmap is not square ("Terrain heightmap must be
  // square."), and reads the whole terrain.
  explicit TerrainHeightmap(Terrain& terrain);
  int width() const { return width_; }
  int height() const { return height_; }
  double resolution() const { return resolution_; }
  double Sample(int x, int y) const { return samples_[x][y]; }
  Grid2 GetHeights(int x, int y, int w, int h) const;
  // Copies values ([i][j] to [x + i][y + j]) and writes that rectangle to the terrain.
  void SetHeights(int x, int y, const Grid2& values);
  void ReadFromTerrain(int x, int y, int w, int h);
  void WriteToTerrain(int x, int y, int w, int h);
  double FindMaximumValue() const;

 private:
  void CheckRegion(int x, int y, int w, int h) const;
  Terrain* terrain_;
  int width_ = 0, height_ = 0;
  double resolution_ = 0;
  Grid2 samples_;
};

class TerrainAlphamap {
 public:
  // One texture layer: its material from the level's list.
  struct Layer {
    TerrainAlphamap* alphamap = nullptr;
    std::shared_ptr<MapEditorMaterial> material;
    const std::string& GetName() const { return material->name; }
    // Its position in the alphamap's layers, -1 when it is no longer there.
    int FindIndex() const;
  };
  // An undo snapshot: the layer list, the terrain's splat layers and the weights, as they were.
  struct State {
    TerrainAlphamap* alphamap = nullptr;
    std::vector<std::shared_ptr<Layer>> layers;
    std::vector<std::shared_ptr<TerrainLayer>> prototypes;
    Grid3 samples;
    // The number of weights held (cells x layers).
    size_t SampleCount() const;
    // The alphamap gets the saved layers, the terrain the saved splat layers, the alphamap the
    // saved weights; then the whole map is written to the terrain.
    void Revert() const;
  };
  State GetState() const;
  // An empty layer list over the terrain's alphamap size; the terrain's weights are not read.
  explicit TerrainAlphamap(Terrain& terrain);
  ~TerrainAlphamap();
  TerrainAlphamap(const TerrainAlphamap&) = delete;
  TerrainAlphamap& operator=(const TerrainAlphamap&) = delete;
  int width() const { return width_; }
  int height() const { return height_; }
  double resolution() const { return resolution_; }
  int numLayers() const { return static_cast<int>(layers_.size()); }
  const std::vector<std::shared_ptr<Layer>>& GetLayers() const { return layers_; }
  const std::shared_ptr<Layer>& GetLayer(int index) const { return layers_.at(static_cast<size_t>(index)); }
  double Weight(int x, int y, int layer) const { return samples_[x][y][layer]; }
  // One layer per splat layer of the terrain, each with a material made from that splat layer
  // (added to no list), and the terrain's weights read and normalised. Replaces the layer list.
  void InitializeFromTerrain();
  // Appends a layer (its splat layer goes to the terrain) and clears every weight to zero;
  // nothing is written to the terrain.
  std::shared_ptr<Layer> CreateEmptyLayer(std::shared_ptr<MapEditorMaterial> material);
  // Appends a layer of weight 1e-6 everywhere, normalises every cell and writes the whole map.
  std::shared_ptr<Layer> CreateLayer(std::shared_ptr<MapEditorMaterial> material);
  // Takes the layer out (later layers move down), normalises every cell and writes the whole map.
  void RemoveLayer(const std::shared_ptr<Layer>& layer);
  // Copies the weights of the given layers ([i][j][k]), normalises each cell and writes the
  // rectangle back; the grid may hold fewer layers than the map.
  void SetAlpha(int x, int y, const Grid3& values);
  Grid2 GetAlpha(const Layer& layer, int x, int y, int w, int h) const;
  // Divides a cell's weights by their sum when the sum is above 0.
  void Normalize(int x, int y);
  void WriteToTerrain(int x, int y, int w, int h);
  // Reads every weight of the current layers back from the terrain (after something else, such as
  // a texturer, wrote it) and normalises every cell; the layer list stays and nothing is written.
  void ReadBackFromTerrain();

 private:
  void CheckRegion(int x, int y, int w, int h) const;
  void AddLayer(std::shared_ptr<MapEditorMaterial> material);
  void RefreshSplatLayer(const Layer& layer);
  void NormalizeAll();
  Terrain* terrain_;
  int width_ = 0, height_ = 0;
  double resolution_ = 0;
  std::vector<std::shared_ptr<Layer>> layers_;
  Grid3 samples_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace fp
