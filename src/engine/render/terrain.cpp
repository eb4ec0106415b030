/*
 * Holds a terrain's height, layer-weight and detail grids as flat row-major arrays, and turns the
 * heights and layers into a flat-shaded mesh coloured per vertex. Changes to heights or layer
 * weights raise a version number. When draws are collected, Terrain compares that number and a
 * snapshot of the layers with those of its last build, and rebuilds the mesh if either differs.
 * Height queries read the grid directly, so they need no mesh.
 */
#include "engine/render/terrain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/render_backend.h"

namespace fp {
namespace {
// Reduces a layer to one opaque colour, the mean of its texture's pixels times the tint. With no
// texture or no pixels the mean is taken as white, which leaves the tint alone.
Color AverageColor(const TerrainLayer& layer) {
  Color sum = Color::white();
  if (layer.diffuseTexture && !layer.diffuseTexture->GetPixels32().empty()) {
    sum = Color(0, 0, 0, 0);
    const auto& px = layer.diffuseTexture->GetPixels32();
    for (const auto& p : px) sum += Color(p);
    sum = sum / static_cast<float>(px.size());
  }
  Color c = sum * layer.tint;
  c.a = 1.0f;
  return c;
}
}  // namespace

TerrainData::TerrainData() { SetHeightmapResolution(33); }

void TerrainData::SetHeightmapResolution(int r) {
  // At least 2 samples a side keeps resolution_ - 1, a divisor in the normal calculation, above
  // zero. The old heights are dropped, not resampled: the terrain becomes flat.
  resolution_ = std::clamp(r, 2, 4097);
  heights_.assign(static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_), 0.0f);
  ++version_;
}

// Stored heights are fractions of size.y, scaled here. Coordinates off the grid read the nearest
// edge sample, which lets the interpolation ask for x0 + 1 at the far edge.
float TerrainData::GetHeight(int x, int y) const {
  x = std::clamp(x, 0, resolution_ - 1);
  y = std::clamp(y, 0, resolution_ - 1);
  return heights_[static_cast<size_t>(y) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)] * size.y;
}

void TerrainData::SetHeights(int xBase, int yBase, const std::vector<std::vector<float>>& h) {
  for (size_t yy = 0; yy < h.size(); ++yy)
    for (size_t xx = 0; xx < h[yy].size(); ++xx) {
      int x = xBase + static_cast<int>(xx), y = yBase + static_cast<int>(yy);
      // A patch that hangs over the edge is cut, not shifted: with xBase = -1 its first column is
      // dropped and its second lands in column 0.
      if (x < 0 || y < 0 || x >= resolution_ || y >= resolution_) continue;
      heights_[static_cast<size_t>(y) * static_cast<size_t>(resolution_) + static_cast<size_t>(x)] = std::clamp(h[yy][xx], 0.0f, 1.0f);
    }
  ++version_;
}

std::vector<std::vector<float>> TerrainData::GetHeights(int xBase, int yBase, int w, int h) const {
  std::vector<std::vector<float>> out(static_cast<size_t>(std::max(0, h)), std::vector<float>(static_cast<size_t>(std::max(0, w))));
  // GetHeight has multiplied by size.y, so dividing gives back the stored fraction; the 1 avoids 0
  // / 0 on a terrain of no height. Cells off the grid repeat the edge.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out[static_cast<size_t>(y)][static_cast<size_t>(x)] = GetHeight(xBase + x, yBase + y) / (size.y != 0 ? size.y : 1);
  return out;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
  // Scales to sample units: with 33 samples, u = 0.26 gives 8.32, so sample 8 and 9 are mixed with
  // tx = 0.32. At u = 1, x0 is the last sample and tx is 0.
  float fx = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(resolution_ - 1);
  float fy = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(resolution_ - 1);
  int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
  float a = Mathf::Lerp(GetHeight(x0, y0), GetHeight(x0 + 1, y0), tx);
  float b = Mathf::Lerp(GetHeight(x0, y0 + 1), GetHeight(x0 + 1, y0 + 1), tx);
  return Mathf::Lerp(a, b, ty);
}

// Takes the slope on each axis from the heights one sample to either side, over the distance
// between them: with 33 samples and size.x = 64, sx is 4. The normal of a height field is (-slope
// x, 1, -slope z), so flat ground gives straight up.
Vector3 TerrainData::GetInterpolatedNormal(float u, float v) const {
  float du = 1.0f / static_cast<float>(resolution_ - 1);
  float hx = GetInterpolatedHeight(u + du, v) - GetInterpolatedHeight(u - du, v);
  float hz = GetInterpolatedHeight(u, v + du) - GetInterpolatedHeight(u, v - du);
  float sx = 2.0f * du * size.x, sz = 2.0f * du * size.z;
  return Vector3(-hx / sx, 1.0f, -hz / sz).normalized();
}

void TerrainData::SetAlphamapResolution(int r) {
  alphaResolution_ = std::clamp(r, 1, 4096);
  // Emptied, not resampled: until SetAlphamaps runs again, GetAlphamap reports the first layer at
  // full weight everywhere.
  alpha_.clear();
  ++version_;
}

void TerrainData::SetAlphamaps(int xBase, int yBase, const std::vector<std::vector<std::vector<float>>>& maps) {
  size_t layers = terrainLayers.size();
  size_t cells = static_cast<size_t>(alphaResolution_) * static_cast<size_t>(alphaResolution_);
  // When the layer count has changed, all weights start over with the first layer at 1, so cells
  // the patch doesn't reach still show a layer.
  if (alpha_.size() != layers) {
    alpha_.assign(layers, std::vector<float>(cells, 0.0f));
    if (layers) std::fill(alpha_[0].begin(), alpha_[0].end(), 1.0f);
  }
  for (size_t yy = 0; yy < maps.size(); ++yy)
    for (size_t xx = 0; xx < maps[yy].size(); ++xx) {
      int x = xBase + static_cast<int>(xx), y = yBase + static_cast<int>(yy);
      if (x < 0 || y < 0 || x >= alphaResolution_ || y >= alphaResolution_) continue;
      size_t i = static_cast<size_t>(y) * static_cast<size_t>(alphaResolution_) + static_cast<size_t>(x);
      // Layers the cell gives no weight for get 0, and surplus weights are ignored. Sums aren't
      // forced to 1 here; Rebuild divides by the total.
      for (size_t l = 0; l < layers; ++l) alpha_[l][i] = l < maps[yy][xx].size() ? maps[yy][xx][l] : 0.0f;
    }
  ++version_;
}

float TerrainData::GetAlphamap(int x, int y, int layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= terrainLayers.size()) return 0.0f;
  // Until weights are stored for the present number of layers, the first layer covers everything.
  // This also keeps the index below within alpha_.
  if (alpha_.size() != terrainLayers.size()) return layer == 0 ? 1.0f : 0.0f;
  x = std::clamp(x, 0, alphaResolution_ - 1);
  y = std::clamp(y, 0, alphaResolution_ - 1);
  return alpha_[static_cast<size_t>(layer)][static_cast<size_t>(y) * static_cast<size_t>(alphaResolution_) + static_cast<size_t>(x)];
}

void TerrainData::SetDetailResolution(int r) {
  detailResolution_ = std::clamp(r, 1, 4096);
  for (auto& layer : details_) layer.assign(static_cast<size_t>(detailResolution_) * static_cast<size_t>(detailResolution_), 0);
}

void TerrainData::SetDetailPrototypeCount(int n) {
  details_.assign(static_cast<size_t>(std::max(n, 0)),
                  std::vector<int>(static_cast<size_t>(detailResolution_) * static_cast<size_t>(detailResolution_), 0));
}

std::vector<std::vector<int>> TerrainData::GetDetailLayer(int xBase, int yBase, int width, int height, int layer) const {
  // The result has the requested size even for an unknown layer; cells off the grid stay 0, where
  // GetHeights would repeat the edge.
  std::vector<std::vector<int>> out(static_cast<size_t>(std::max(height, 0)), std::vector<int>(static_cast<size_t>(std::max(width, 0)), 0));
  if (layer < 0 || layer >= detailPrototypeCount()) return out;
  const std::vector<int>& cells = details_[static_cast<size_t>(layer)];
  for (int j = 0; j < height; ++j)
    for (int i = 0; i < width; ++i) {
      const int x = xBase + i, y = yBase + j;
      if (x < 0 || y < 0 || x >= detailResolution_ || y >= detailResolution_) continue;
      out[static_cast<size_t>(j)][static_cast<size_t>(i)] = cells[static_cast<size_t>(y) * static_cast<size_t>(detailResolution_) + static_cast<size_t>(x)];
    }
  return out;
}

void TerrainData::SetDetailLayer(int xBase, int yBase, int layer, const std::vector<std::vector<int>>& densities) {
  if (layer < 0 || layer >= detailPrototypeCount()) return;
  std::vector<int>& cells = details_[static_cast<size_t>(layer)];
  for (size_t j = 0; j < densities.size(); ++j)
    for (size_t i = 0; i < densities[j].size(); ++i) {
      const int x = xBase + static_cast<int>(i), y = yBase + static_cast<int>(j);
      if (x < 0 || y < 0 || x >= detailResolution_ || y >= detailResolution_) continue;
      cells[static_cast<size_t>(y) * static_cast<size_t>(detailResolution_) + static_cast<size_t>(x)] = densities[j][i];
    }
  ++version_;
}

Terrain::Terrain() {
  materialTemplate = Material::Create(Shader::Find("Nature/Terrain/Standard"));
  SetSharedMaterial(materialTemplate);
}

// The mesh and the record of its last build are left out, so a copy builds a mesh of its own when
// first drawn.
Terrain::Terrain(const Terrain& o)
    : Renderer(o),
      terrainData(o.terrainData),
      heightmapPixelError(o.heightmapPixelError),
      detailObjectDensity(o.detailObjectDensity),
      detailObjectDistance(o.detailObjectDistance),
      treeDistance(o.treeDistance),
      treeBillboardDistance(o.treeBillboardDistance),
      basemapDistance(o.basemapDistance),
      drawTreesAndFoliage(o.drawTreesAndFoliage),
      materialTemplate(o.materialTemplate) {}

Vector3 Terrain::GetPosition() const { return transform() ? transform()->position() : Vector3::zero(); }

float Terrain::SampleHeight(const Vector3& w) const {
  if (!terrainData) return 0.0f;
  Vector3 p = GetPosition();
  const Vector3& s = terrainData->size;
  // With the terrain at x = 10 and 100 wide, w.x = 35 gives u = 0.25. A point beyond the terrain
  // gets the height of the nearest edge, since the interpolation clamps u and v.
  float u = s.x != 0 ? (w.x - p.x) / s.x : 0.0f, v = s.z != 0 ? (w.z - p.z) / s.z : 0.0f;
  return terrainData->GetInterpolatedHeight(u, v) + p.y;
}

Bounds Terrain::bounds() const {
  Vector3 p = GetPosition();
  Vector3 s = terrainData ? terrainData->size : Vector3::zero();
  Bounds b;
  // Spans the full size.y whatever heights are in use, so it holds before a mesh exists and needs
  // no update when heights change.
  b.SetMinMax(p, p + s);
  return b;
}

// Needs terrainData to be set; CollectDraws checks that before calling.
void Terrain::Rebuild() {
  if (!mesh_) {
    mesh_ = Mesh::Create("Terrain");
    // Every cell takes six vertices of its own, so 128 x 128 cells make 98,304, more than 16-bit
    // indices can reach.
    mesh_->SetIndexFormat(IndexFormat::UInt32);
  }
  const TerrainData& d = *terrainData;
  // At most 128 x 128 cells: low-poly is enough for the view and keeps rebuilds cheap.
  int res = d.heightmapResolution();
  // 33 samples give 32 cells, with a corner on each sample; 513 give 128 cells, with a corner on
  // every fourth.
  int cells = std::min(res - 1, 128);
  std::vector<Color> layerColors;
  // Averaged once per rebuild, as colorAt runs for every corner. A null layer still takes a place,
  // so indices match the alphamap layers.
  for (const auto& l : d.terrainLayers) layerColors.push_back(l ? AverageColor(*l) : Color::white());
  // The layer blend at a normalised point: alphamap weights sampled bilinearly between texel
  // centres (as a splat texture is filtered), so the colour field is continuous across cells and
  // across alphamap texels instead of jumping in hard-edged blocks.
  const int ar = d.alphamapResolution();
  auto weightAt = [&](int l, float u, float v) {
    // Texel centres lie at (i + 0.5) / ar, hence the half: with ar = 4, u = 0.5 gives 1.5, midway
    // between texels 1 and 2. The clamp holds the outer half texel at the edge weight.
    float fx = std::clamp(u * static_cast<float>(ar) - 0.5f, 0.0f, static_cast<float>(ar - 1));
    float fy = std::clamp(v * static_cast<float>(ar) - 0.5f, 0.0f, static_cast<float>(ar - 1));
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    int x1 = std::min(x0 + 1, ar - 1), y1 = std::min(y0 + 1, ar - 1);
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    float a = Mathf::Lerp(d.GetAlphamap(x0, y0, l), d.GetAlphamap(x1, y0, l), tx);
    float b = Mathf::Lerp(d.GetAlphamap(x0, y1, l), d.GetAlphamap(x1, y1, l), tx);
    return Mathf::Lerp(a, b, ty);
  };
  auto colorAt = [&](float u, float v) {
    if (layerColors.empty()) return Color(0.45f, 0.55f, 0.3f, 1.0f);
    Color c(0, 0, 0, 1);
    float total = 0.0f;
    for (size_t l = 0; l < layerColors.size(); ++l) {
      float w = weightAt(static_cast<int>(l), u, v);
      c += layerColors[l] * w;
      total += w;
    }
    // Weights of 0.5 and 0.25 are divided by 0.75, so the blend keeps its brightness. With no
    // weight at all the colour stays black.
    if (total > 0.0f) c = c / total;
    c.a = 1.0f;
    return c;
  };
  std::vector<Vector3> v, n;
  std::vector<Color> col;
  std::vector<int> tris;
  // One position and colour per grid corner, shared by the triangles that meet there.
  const size_t side = static_cast<size_t>(cells) + 1;
  std::vector<Vector3> gridPoint(side * side);
  std::vector<Color> gridColor(side * side);
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(cells), w = static_cast<float>(z) / static_cast<float>(cells);
      size_t i = static_cast<size_t>(z) * side + static_cast<size_t>(x);
      gridPoint[i] = Vector3(u * d.size.x, d.GetInterpolatedHeight(u, w), w * d.size.z);
      gridColor[i] = colorAt(u, w);
    }
  auto corner = [&](int x, int z) { return static_cast<size_t>(z) * side + static_cast<size_t>(x); };
  // Flat shading: each triangle has its own three vertices and face normal.
  for (int z = 0; z < cells; ++z)
    for (int x = 0; x < cells; ++x) {
      // The corner order makes both face normals point up: on a flat cell the first is (0,0,1) x
      // (1,0,1) = (0,1,0). Swapping two corners would turn a triangle over.
      size_t a = corner(x, z), b = corner(x, z + 1), c = corner(x + 1, z + 1), e = corner(x + 1, z);
      for (auto tri : {std::array<size_t, 3>{a, b, c}, std::array<size_t, 3>{a, c, e}}) {
        const Vector3 &p0 = gridPoint[tri[0]], &p1 = gridPoint[tri[1]], &p2 = gridPoint[tri[2]];
        Vector3 fn = Vector3::Cross(p1 - p0, p2 - p0).normalized();
        for (size_t k : tri) {
          // The index is taken before the vertex is added, so it names that vertex.
          tris.push_back(static_cast<int>(v.size()));
          v.push_back(gridPoint[k]);
          n.push_back(fn);
          col.push_back(gridColor[k]);
        }
      }
    }
  mesh_->Clear();
  mesh_->SetVertices(std::move(v));
  mesh_->SetNormals(std::move(n));
  mesh_->SetColors(std::move(col));
  mesh_->SetTriangles(tris);
  builtVersion_ = d.version();
  builtLayers_ = LayerKeys();
}

// Tint, texture and pixel changes are made on the layer, not through TerrainData's setters, so its
// version may not show them; these keys do. A null layer adds a default key, so the order of
// layers counts too.
std::vector<Terrain::LayerKey> Terrain::LayerKeys() const {
  std::vector<LayerKey> keys;
  for (const auto& l : terrainData->terrainLayers) {
    LayerKey k;
    if (l) {
      k.layer = l.get();
      k.tint = l->tint;
      k.texture = l->diffuseTexture.get();
      k.textureVersion = l->diffuseTexture ? l->diffuseTexture->version() : 0;
    }
    keys.push_back(k);
  }
  return keys;
}

void Terrain::CollectDraws(const Camera&, detail::DrawList& out) {
  if (!terrainData || !transform()) return;
  // The keys are built and compared only when the mesh exists and the versions agree.
  if (!mesh_ || builtVersion_ != terrainData->version() || builtLayers_ != LayerKeys()) Rebuild();
  // Only the position is applied, not rotation or scale, in keeping with SampleHeight and bounds.
  AddMeshDraws(mesh_.get(), Matrix4x4::Translate(GetPosition()), out);
}

Terrain* Terrain::activeTerrain() {
  // All() is in the order of enabling, so with several terrains the one enabled first wins.
  for (Renderer* r : Renderer::All())
    if (auto* t = dynamic_cast<Terrain*>(r); t && t->isActiveAndEnabled()) return t;
  return nullptr;
}

std::vector<Terrain*> Terrain::activeTerrains() {
  std::vector<Terrain*> out;
  for (Renderer* r : Renderer::All())
    if (auto* t = dynamic_cast<Terrain*>(r); t && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

}  // namespace fp
