/*
 * Repaints the part of a terrain's texture weights and detail densities that lies under the
 * component's box. ApplyTexture picks the terrains that meet the box and TextureTerrain does the
 * work on one: it reads the weights into a flat buffer, applies the rules cell by cell from the
 * lowest layer up, normalises, writes back, and then derives the detail densities from the
 * finished buffer. That order matters, since the densities follow the new weights and not the old
 * ones.
 */
#include "editor/ui/pile_texturer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/perlin.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"

namespace fp {

namespace {
// Nearest whole number, halves to the even one.
int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }

// A rectangle of map cells: x and width count columns, y and height count rows.
struct Block {
  int x = 0, y = 0, width = 0, height = 0;
};
}  // namespace

void PileTexturer::ApplyTexture() { ApplyTexture(Terrain::activeTerrains()); }

void PileTexturer::ApplyTexture(const std::vector<Terrain*>& terrains) {
  for (Terrain* t : terrains)
    if (t && t->terrainData && Intersects(*t)) TextureTerrain(*t);
}

// Compares axis-aligned bounds, taking the terrain's position as its lowest corner and the box's
// as its middle; touching faces count as meeting, and rotation plays no part.
bool PileTexturer::Intersects(const Terrain& terrain) const {
  const Vector3 centre = transform()->position(), half = transform()->localScale() * 0.5f;
  const Vector3 lo = terrain.GetPosition(), hi = lo + terrain.terrainData->size;
  return centre.x - half.x <= hi.x && centre.x + half.x >= lo.x && centre.y - half.y <= hi.y && centre.y + half.y >= lo.y &&
         centre.z - half.z <= hi.z && centre.z + half.z >= lo.z;
}

void PileTexturer::TextureTerrain(Terrain& terrain) {
  TerrainData& data = *terrain.terrainData;
  const Vector3 position = terrain.GetPosition(), size = data.size;
  const Vector3 centre = transform()->position(), half = transform()->localScale() * 0.5f;
  // The box in normalised terrain coordinates (x and z).
  const float minX = std::max(0.0f, (centre.x - half.x - position.x) / size.x);
  const float minZ = std::max(0.0f, (centre.z - half.z - position.z) / size.z);
  const float maxX = std::min(1.0f, (centre.x + half.x - position.x) / size.x);
  const float maxZ = std::min(1.0f, (centre.z + half.z - position.z) / size.z);
  const float extentX = maxX - minX, extentZ = maxZ - minZ;
  const int alphaSize = data.alphamapResolution();
  // A box from 200 to 300 on a terrain 500 wide starts at 0.4 with an extent of 0.2; with 512
  // cells that is column Nearest(204.8) = 205 and width Nearest(102.4) = 102.
  const Block alpha{Nearest(minX * alphaSize), Nearest(minZ * alphaSize), Nearest(extentX * alphaSize), Nearest(extentZ * alphaSize)};
  const int detailSize = data.detailResolution();
  const Block detail{Nearest(minX * detailSize), Nearest(minZ * detailSize), Nearest(extentX * detailSize), Nearest(extentZ * detailSize)};
  // A box that misses the terrain has a negative extent and stops here, before weights or
  // densities change.
  if (alpha.width <= 0 || alpha.height <= 0) return;

  const int layerCount = data.alphamapLayers();
  // [row][column][layer], as the terrain holds it, in one flat run.
  const size_t L = static_cast<size_t>(layerCount);
  std::vector<float> block(static_cast<size_t>(alpha.height) * static_cast<size_t>(alpha.width) * L);
  auto at = [&](int r, int c) { return block.data() + (static_cast<size_t>(r) * static_cast<size_t>(alpha.width) + static_cast<size_t>(c)) * L; };
  for (int r = 0; r < alpha.height; ++r)
    for (int c = 0; c < alpha.width; ++c)
      for (int k = 0; k < layerCount; ++k) at(r, c)[k] = data.GetAlphamap(alpha.x + c, alpha.y + r, k);

  // Each rule's noise offsets come from reseeding the shared generator with the rule's seed; the
  // same seed gives the same two draws, so they are drawn once per rule, in layer order.
  struct Offsets {
    float x = 0, y = 0;
  };
  std::vector<Offsets> offsets(layers.size());
  for (size_t k = 0; k < layers.size() && k < static_cast<size_t>(layerCount); ++k) {
    // Random is left in the state after the last rule's draws, which later users of the generator
    // will see.
    Random::InitState(static_cast<uint32_t>(layers[k].noiseSeed));
    offsets[k].x = Random::Range(-1000.0f, 1000.0f);
    offsets[k].y = Random::Range(-1000.0f, 1000.0f);
  }

  for (int c = 0; c < alpha.width; ++c)
    for (int r = 0; r < alpha.height; ++r) {
      const float u = minX + static_cast<float>(c) * extentX / static_cast<float>(alpha.width);
      const float v = minZ + static_cast<float>(r) * extentZ / static_cast<float>(alpha.height);
      float* cell = at(r, c);
      for (int k = 0; k < layerCount; ++k) {
        float w = cell[k];
        // Layers beyond the rule list keep their weight, yet still push down the layers below.
        if (k < static_cast<int>(layers.size())) {
          const Layer& rule = layers[static_cast<size_t>(k)];
          switch (rule.type) {
            case Layer::Type::Keep:
              break;
            case Layer::Type::Set:
              w = rule.outputGain;
              break;
            case Layer::Type::Slope: {
              // Angle from the vertical in degrees: a normal with y = 0.7071 gives 45. The clamp
              // keeps a rounding error such as 1.0000001 from making acos return NaN.
              const float steepness = std::acos(std::clamp(data.GetInterpolatedNormal(u, v).y, -1.0f, 1.0f)) * 57.29578f;
              w = rule.curve.Evaluate(rule.inputGain * steepness) * rule.outputGain;
              break;
            }
            case Layer::Type::Height:
              // The offset is added after the gain: gain 0.01, height 50 and offset 0.1 look the
              // curve up at 0.6.
              w = rule.curve.Evaluate(rule.inputGain * data.GetInterpolatedHeight(u, v) + heightOffset) * rule.outputGain;
              break;
          }
          const Offsets& o = offsets[static_cast<size_t>(k)];
          // Noise of 0.5 changes nothing; with outputNoise 0.2, noise of 0.75 scales the weight by
          // 1.1. Keep rules pass through here too.
          w *= 1.0f + 2.0f * rule.outputNoise *
                          (Perlin::Noise2D(o.x + u * rule.noiseFrequency, o.y + v * rule.noiseFrequency) - 0.5f);
        }
        w = std::clamp(w, 0.0f, 1.0f);
        // Weights 1, 0, 0 where layer 1 takes 0.3 and layer 2 takes 0.5 run 0.7, 0.3, 0 and then
        // 0.2, 0, 0.5; divided by their sum 0.7 they end as 0.29, 0, 0.71.
        for (int j = 0; j < k; ++j) cell[j] = std::clamp(cell[j] - w, 0.0f, 1.0f);
        cell[k] = w;
      }
      float sum = 0.0f;
      for (int k = 0; k < layerCount; ++k) sum += cell[k];
      // The floor avoids dividing by zero; a cell whose sum is below 0.01 therefore ends with less
      // than 1 in total.
      const float divisor = std::max(sum, 0.01f);
      for (int k = 0; k < layerCount; ++k) cell[k] /= divisor;
    }
  // Written back in bands of rows, so a large map needs no second copy of itself.
  constexpr int BAND = 64;
  for (int r0 = 0; r0 < alpha.height; r0 += BAND) {
    const int rows = std::min(BAND, alpha.height - r0);
    std::vector<std::vector<std::vector<float>>> band(static_cast<size_t>(rows), std::vector<std::vector<float>>(static_cast<size_t>(alpha.width)));
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < alpha.width; ++c) band[r][c].assign(at(r0 + r, c), at(r0 + r, c) + L);
    data.SetAlphamaps(alpha.x, alpha.y + r0, band);
  }

  if (detail.width <= 0 || detail.height <= 0) return;
  const float rowScale = static_cast<float>(alphaSize) / static_cast<float>(detailSize);
  const float columnScale = rowScale;
  for (int i = 0; i < data.detailPrototypeCount(); ++i) {
    // A detail prototype without its rule (or whose rule names no texture layer) is left as it is.
    if (i >= static_cast<int>(detailLayers.size())) {
      Log::Warning("The pile texturer has no rule for detail layer " + std::to_string(i) + "; it is left as it is");
      continue;
    }
    const DetailLayer& rule = detailLayers[static_cast<size_t>(i)];
    if (rule.layerIndex < 0 || rule.layerIndex >= layerCount) {
      Log::Warning("The pile texturer's rule for detail layer " + std::to_string(i) + " names no texture layer");
      continue;
    }
    std::vector<std::vector<int>> densities = data.GetDetailLayer(detail.x, detail.y, detail.width, detail.height, i);
    for (int r = 0; r < detail.height; ++r)
      for (int c = 0; c < detail.width; ++c) {
        // Rows and columns count from the block's own corner, and the two blocks are rounded
        // separately: 205 detail columns at a scale of 0.5 reach column 102 of a 102-wide weight
        // block, so the clamp holds them at 101.
        const int ar = std::clamp(static_cast<int>(static_cast<float>(r) * rowScale), 0, alpha.height - 1);
        const int ac = std::clamp(static_cast<int>(static_cast<float>(c) * columnScale), 0, alpha.width - 1);
        const float weight = at(ar, ac)[rule.layerIndex];
        densities[r][c] = Nearest(rule.densityCurve.Evaluate(weight) * rule.densityMultiplier);
      }
    data.SetDetailLayer(detail.x, detail.y, i, densities);
  }
}

}  // namespace fp
