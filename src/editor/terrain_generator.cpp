/*
 * Turns a seed into two noise offsets, fills a private height grid band by band, and hands the
 * finished grid to the terrain in one later step. GenerateAsync only creates the Generation; the
 * caller has to keep calling MoveNext until it returns false, because the grid is marked complete
 * in that last call and not in the one that writes the terrain.
 */
#include "editor/terrain_generator.h"

#include <algorithm>
#include <cmath>

#include "editor/map_editor_material.h"
#include "engine/math/perlin.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/terrain.h"

namespace fp {

// The constructor draws the offsets from the seed at once, so a later change of seed does not
// alter a running generation. The noise settings, by contrast, are read from the generator at each
// step.
std::unique_ptr<TerrainGenerator::Generation> TerrainGenerator::GenerateAsync() {
  gridComplete_ = false;
  applying_ = false;
  ++generationId_;
  return std::make_unique<Generation>(*this, seed);
}

float TerrainGenerator::SampleHeight(float u, float v, float offsetX, float offsetY) const {
  float sum = 0.0f, weight = 1.0f, total = 0.0f, f = frequency;
  for (int o = 0; o < std::max(octaves, 1); ++o) {
    sum += weight * Perlin::Noise2D(offsetX + u * f, offsetY + v * f);
    total += weight;
    weight *= persistence;
    f *= 2.0f;
  }
  const float n = total > 0.0f ? sum / total : 0.5f;  // about 0.5 on average
  // Spread the noise's narrow middle over the hills' range.
  const float spread = std::clamp((n - 0.5f) * 2.5f + 0.5f, 0.0f, 1.0f);
  // With the default settings, noise of 0.6 spreads to 0.75 and gives 0.05 + 0.3 * 0.75 = 0.275.
  // Noise of 0.3 or less gives the bare base height, 0.7 or more the full amplitude.
  return std::clamp(baseHeight + amplitude * spread, 0.0f, 1.0f);
}

// The x offset is drawn before the y offset; swapping the draws would change the land a given seed
// produces.
TerrainGenerator::Generation::Generation(TerrainGenerator& generator, int seed) : generator_(&generator), seed_(seed) {
  RandomGenerator random(static_cast<uint32_t>(seed));
  offsetX_ = random.Range(-10000.0f, 10000.0f);
  offsetY_ = random.Range(-10000.0f, 10000.0f);
}

bool TerrainGenerator::Generation::MoveNext() {
  TerrainGenerator* g = generator_.get();
  Terrain* t = g ? g->terrain.get() : nullptr;
  // Checked at every step because the generator or terrain can go away between frames. The
  // generation then ends without marking the grid complete.
  if (ended_ || !g || !t || !t->terrainData) {
    if (g) g->applying_ = false;
    ended_ = true;
    return false;
  }
  TerrainData& data = *t->terrainData;
  if (resolution_ == 0) {
    resolution_ = data.heightmapResolution();
    heights_.assign(static_cast<size_t>(resolution_), std::vector<float>(static_cast<size_t>(resolution_), 0.0f));
  }
  if (nextRow_ < resolution_) {
    const int steps = std::max(g->stepsPerGeneration, 1);
    // Rounded up so the bands cover every row: 513 rows in 8 steps make seven bands of 65 and a
    // last one of 58.
    const int band = (resolution_ + steps - 1) / steps;
    const int end = std::min(resolution_, nextRow_ + band);
    const float last = static_cast<float>(resolution_ - 1);
    for (int y = nextRow_; y < end; ++y)
      for (int x = 0; x < resolution_; ++x)
        heights_[static_cast<size_t>(y)][static_cast<size_t>(x)] =
            g->SampleHeight(static_cast<float>(x) / last, static_cast<float>(y) / last, offsetX_, offsetY_);
    nextRow_ = end;
    progress_ = 0.9f * static_cast<float>(nextRow_) / static_cast<float>(resolution_);
    // Raised with the last band, one call before the terrain is written, so a caller polling
    // between steps sees the apply phase coming.
    if (nextRow_ >= resolution_) g->applying_ = true;
    return true;
  }
  if (!applied_) {
    // The apply phase: heights, texture layers and detail prototypes go into the terrain.
    data.SetHeights(0, 0, heights_);
    if (TerrainCollider* c = t->gameObject()->GetComponent<TerrainCollider>()) {
      std::vector<float> all(static_cast<size_t>(resolution_) * static_cast<size_t>(resolution_));
      for (int y = 0; y < resolution_; ++y)
        std::copy(heights_[static_cast<size_t>(y)].begin(), heights_[static_cast<size_t>(y)].end(),
                  all.begin() + static_cast<std::ptrdiff_t>(y) * resolution_);
      c->SetHeights(resolution_, resolution_, std::move(all), data.size);
    }
    if (!g->layerTextures.empty()) {
      data.terrainLayers.clear();
      for (const std::string& file : g->layerTextures) {
        auto layer = std::make_shared<TerrainLayer>();
        layer->diffuseTexture = LoadContentTexture(file);
        data.terrainLayers.push_back(layer);
      }
      data.SetAlphamapResolution(data.alphamapResolution());
    }
    data.SetDetailResolution(data.alphamapResolution());
    data.SetDetailPrototypeCount(g->detailPrototypes);
    heights_.clear();
    applied_ = true;
    progress_ = 1.0f;
    return true;
  }
  g->applying_ = false;
  g->gridComplete_ = true;
  ended_ = true;
  return false;
}

}  // namespace fp
