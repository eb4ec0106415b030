#pragma once
// Terrain: a height map (rows [y][x], 0..1 of the size's height) with texture layers blended by
// alpha maps, drawn as a flat-shaded grid whose vertex colours mix the layers' tints (the
// average colour of each layer's texture, times its tint).
#include <memory>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/object.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace fp {

class TerrainLayer : public Object {
 public:
  std::shared_ptr<Texture2D> diffuseTexture;
  std::shared_ptr<Texture2D> normalMapTexture;
  Vector2 tileSize{15, 15};
  Vector2 tileOffset{0, 0};
  Color tint = Color::white();
};

class TerrainData : public Object {
 public:
  TerrainData();
  // Heights are resolution x resolution samples; setting the resolution clears them.
  int heightmapResolution() const { return resolution_; }
  void SetHeightmapResolution(int r);
  // World size of the terrain (x width, y maximum height, z length).
  Vector3 size{100, 30, 100};

  float GetHeight(int x, int y) const;  // world units
  // Normalised 0..1 heights, [y][x]; a block starting at (xBase, yBase), clipped to the map.
  void SetHeights(int xBase, int yBase, const std::vector<std::vector<float>>& heights);
  std::vector<std::vector<float>> GetHeights(int xBase, int yBase, int width, int height) const;
  // World-unit height at normalised coordinates (bilinear).
  float GetInterpolatedHeight(float x, float y) const;
  Vector3 GetInterpolatedNormal(float x, float y) const;

  std::vector<std::shared_ptr<TerrainLayer>> terrainLayers;
  int alphamapResolution() const { return alphaResolution_; }
  void SetAlphamapResolution(int r);
  int alphamapLayers() const { return static_cast<int>(terrainLayers.size()); }
  // [y][x][layer] weights; missing layers count as 0 and layer 0 fills the rest.
  void SetAlphamaps(int xBase, int yBase, const std::vector<std::vector<std::vector<float>>>& maps);
  float GetAlphamap(int x, int y, int layer) const;

  // Detail objects (grass and the like): one density layer of whole numbers per detail prototype,
  // detailResolution x detailResolution cells, [y][x]. Setting the resolution or the prototype
  // count clears the densities. Blocks are clipped to the map; a bad layer reads as empty.
  int detailResolution() const { return detailResolution_; }
  void SetDetailResolution(int r);
  int detailPrototypeCount() const { return static_cast<int>(details_.size()); }
  void SetDetailPrototypeCount(int n);
  std::vector<std::vector<int>> GetDetailLayer(int xBase, int yBase, int width, int height, int layer) const;
  void SetDetailLayer(int xBase, int yBase, int layer, const std::vector<std::vector<int>>& densities);

  uint64_t version() const { return version_; }

 private:
  int detailResolution_ = 16;
  std::vector<std::vector<int>> details_;  // per prototype, detailResolution^2
  int resolution_ = 33;
  std::vector<float> heights_;
  int alphaResolution_ = 16;
  std::vector<std::vector<float>> alpha_;  // per layer, alphaResolution^2
  uint64_t version_ = 1;
};

class Terrain : public Renderer {
 public:
  Terrain();
  Terrain(const Terrain& other);

  // The terrain data and material are assets that code hands over.
  template <class V>
  void Reflect(V& v) {
    Renderer::Reflect(v);
    v("heightmapPixelError", heightmapPixelError);
    v("detailObjectDensity", detailObjectDensity);
    v("detailObjectDistance", detailObjectDistance);
    v("treeDistance", treeDistance);
    v("treeBillboardDistance", treeBillboardDistance);
    v("basemapDistance", basemapDistance);
    v("drawTreesAndFoliage", drawTreesAndFoliage);
  }

  std::shared_ptr<TerrainData> terrainData;
  float heightmapPixelError = 5.0f;
  float detailObjectDensity = 1.0f;
  float detailObjectDistance = 80.0f;
  float treeDistance = 2000.0f;
  float treeBillboardDistance = 50.0f;
  float basemapDistance = 1000.0f;
  bool drawTreesAndFoliage = true;
  std::shared_ptr<Material> materialTemplate;

  // World height of the terrain surface under a world point (the terrain's own y included).
  float SampleHeight(const Vector3& worldPosition) const;
  Vector3 GetPosition() const;
  Bounds bounds() const override;
  void CollectDraws(const Camera& camera, detail::DrawList& out) override;

  static Terrain* activeTerrain();
  static std::vector<Terrain*> activeTerrains();

 private:
  void Rebuild();
  std::shared_ptr<Mesh> mesh_;
  // What the built colours came from: each layer, its tint, its texture and that texture's version.
  struct LayerKey {
    const TerrainLayer* layer = nullptr;
    Color tint;
    const Texture2D* texture = nullptr;
    uint64_t textureVersion = 0;
    bool operator==(const LayerKey&) const = default;
  };
  std::vector<LayerKey> LayerKeys() const;
  uint64_t builtVersion_ = 0;
  std::vector<LayerKey> builtLayers_;
};

}  // namespace fp
