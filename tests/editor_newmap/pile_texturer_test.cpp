// The pile texturer's rules on small terrains: Keep, Set, Height and Slope weights through their
// curves, noise from the rule's seed, each layer piled over the ones below, the cell normalised
// (an all-zero cell stays zero), the box limiting the rectangle, and detail densities from a
// chosen layer's weight.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "editor/ui/pile_texturer.h"
#include "engine/math/perlin.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

using Type = PileTexturer::Layer::Type;

PileTexturer::Layer Rule(Type type, float outputGain = 1.0f, AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1)) {
  PileTexturer::Layer l;
  l.type = type;
  l.outputGain = outputGain;
  l.curve = std::move(curve);
  return l;
}

class PileTexturerTest : public test::EngineTest {
 protected:
  // A 100 x 60 x 100 terrain at the origin with `layers` texture layers on an 8 x 8 alphamap,
  // heights given per sample (rows along z, 0..1), and a texturer whose box covers it all.
  Terrain* MakeTerrain(int layers, float height01 = 0.5f) {
    GameObject* go = GameObject::Create("Terrain");
    Terrain* t = go->AddComponent<Terrain>();
    t->terrainData = std::make_shared<TerrainData>();
    TerrainData& d = *t->terrainData;
    d.SetHeightmapResolution(9);
    d.size = Vector3(100, 60, 100);
    for (int i = 0; i < layers; ++i) d.terrainLayers.push_back(std::make_shared<TerrainLayer>());
    d.SetAlphamapResolution(8);
    d.SetHeights(0, 0, std::vector<std::vector<float>>(9, std::vector<float>(9, height01)));
    return t;
  }
  PileTexturer* MakeTexturer(Vector3 centre = Vector3(50, 0, 50), Vector3 scale = Vector3(1000, 1000, 1000)) {
    GameObject* go = GameObject::Create("Texturer");
    go->transform()->SetPosition(centre);
    go->transform()->SetLocalScale(scale);
    return go->AddComponent<PileTexturer>();
  }
  static void Fill(TerrainData& d, std::vector<float> cell) {
    const int n = d.alphamapResolution();
    d.SetAlphamaps(0, 0, std::vector<std::vector<std::vector<float>>>(n, std::vector<std::vector<float>>(n, cell)));
  }
  static std::vector<float> Cell(const TerrainData& d, int x, int y) {
    std::vector<float> out;
    for (int k = 0; k < d.alphamapLayers(); ++k) out.push_back(d.GetAlphamap(x, y, k));
    return out;
  }
};

TEST_F(PileTexturerTest, EachLayerPilesOverTheLayersBelowIt) {
  struct Case {
    const char* what;
    std::vector<PileTexturer::Layer> rules;
    std::vector<float> before, after;
  };
  const std::vector<Case> cases = {
      // No rules for layers 1 and 2: each keeps its 0.25 (no noise) and still takes it from every
      // layer below: 1 - 0.25 - 0.25 = 0.5, 0.25 - 0.25 = 0, 0.25.
      {"layers beyond the rules", {Rule(Type::Set, 1.0f)}, {0.5f, 0.25f, 0.25f}, {0.5f, 0.0f, 0.25f}},
      {"Set with gain 1 covers everything below", {Rule(Type::Keep), Rule(Type::Keep), Rule(Type::Set, 1.0f)}, {0.2f, 0.3f, 0.5f}, {0, 0, 1}},
      {"Keep keeps and piles", {Rule(Type::Keep), Rule(Type::Keep), Rule(Type::Keep)}, {0.6f, 0.3f, 0.1f}, {0.2f, 0.2f, 0.1f}},
      // Every weight 0: divided by 0.01, still 0.
      {"an all-zero cell stays zero", {Rule(Type::Set, 0.0f), Rule(Type::Set, 0.0f), Rule(Type::Set, 0.0f)}, {1, 0, 0}, {0, 0, 0}},
      // Gains above 1 are clamped: 1 then 0.3 over it, 0.7 left below.
      {"weights are clamped to 0..1", {Rule(Type::Set, 3.0f), Rule(Type::Set, 0.3f), Rule(Type::Set, -2.0f)}, {0, 0, 0}, {0.7f, 0.3f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Terrain* t = MakeTerrain(3);
    Fill(*t->terrainData, c.before);
    PileTexturer* p = MakeTexturer();
    p->layers = c.rules;
    p->ApplyTexture({t});
    // "Keep keeps and piles": 0.6 - 0.3 - 0.1 = 0.2, 0.3 - 0.1 = 0.2, 0.1; sum 0.5, divided by it.
    std::vector<float> want = c.after;
    float sum = 0;
    for (float w : want) sum += w;
    if (sum > 0.01f)
      for (float& w : want) w /= sum;
    for (int x : {0, 3, 7})
      for (int y : {0, 5, 7}) {
        const std::vector<float> got = Cell(*t->terrainData, x, y);
        for (size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-5f) << "layer " << k << " at " << x << "," << y;
      }
  }
}

TEST_F(PileTexturerTest, HeightAndSlopeReadTheTerrainThroughTheCurve) {
  {
    SCOPED_TRACE("height");
    // Heights 0.5 of 60 m: 30 m; gain 0.01 -> 0.3, offset 0.1 -> 0.4 on the straight curve; x 0.5.
    Terrain* t = MakeTerrain(2, 0.5f);
    PileTexturer* p = MakeTexturer();
    PileTexturer::Layer h = Rule(Type::Height, 0.5f);
    h.inputGain = 0.01f;
    p->heightOffset = 0.1f;
    p->layers = {Rule(Type::Set, 1.0f), h};
    p->ApplyTexture({t});
    EXPECT_NEAR(t->terrainData->GetAlphamap(4, 4, 1), 0.2f, 1e-5f);
    EXPECT_NEAR(t->terrainData->GetAlphamap(4, 4, 0), 0.8f, 1e-5f);
  }
  {
    SCOPED_TRACE("slope");
    // Rising 100 m over the 100 m of x: 45 degrees; the curve maps 0..90 degrees to 0..1.
    Terrain* t = MakeTerrain(2);
    TerrainData& d = *t->terrainData;
    d.size = Vector3(100, 100, 100);
    std::vector<std::vector<float>> rows(9, std::vector<float>(9));
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) rows[y][x] = static_cast<float>(x) / 8.0f;
    d.SetHeights(0, 0, rows);
    PileTexturer* p = MakeTexturer();
    p->layers = {Rule(Type::Set, 1.0f), Rule(Type::Slope, 1.0f, AnimationCurve::Linear(0, 0, 90, 1))};
    p->ApplyTexture({t});
    for (int x = 1; x < 7; ++x) EXPECT_NEAR(d.GetAlphamap(x, 3, 1), 0.5f, 1e-3f) << "column " << x;
  }
}

TEST_F(PileTexturerTest, NoiseComesFromTheRulesSeedAndFrequency) {
  Terrain* t = MakeTerrain(2);
  PileTexturer* p = MakeTexturer();
  PileTexturer::Layer noisy = Rule(Type::Set, 0.5f);
  noisy.outputNoise = 0.4f;
  noisy.noiseFrequency = 3.0f;
  noisy.noiseSeed = 42;
  p->layers = {Rule(Type::Set, 1.0f), noisy};
  p->ApplyTexture({t});
  Random::InitState(42);
  const float ox = Random::Range(-1000.0f, 1000.0f), oy = Random::Range(-1000.0f, 1000.0f);
  for (int c : {0, 2, 5})
    for (int r : {1, 6}) {
      const float u = c / 8.0f, v = r / 8.0f;
      const float w = 0.5f * (1.0f + 2.0f * 0.4f * (Perlin::Noise2D(ox + u * 3.0f, oy + v * 3.0f) - 0.5f));
      EXPECT_NEAR(t->terrainData->GetAlphamap(c, r, 1), w, 1e-5f) << c << "," << r;
      EXPECT_NEAR(t->terrainData->GetAlphamap(c, r, 0), 1.0f - w, 1e-5f);
    }
}

TEST_F(PileTexturerTest, TheBoxLimitsTheTexturedRectangleAndTheTerrainsTextured) {
  Terrain* t = MakeTerrain(2);
  Fill(*t->terrainData, {1, 0});
  // A box over x 0..50 and all of z: columns 0..3 of 8.
  PileTexturer* p = MakeTexturer(Vector3(25, 0, 50), Vector3(50, 100, 100));
  p->layers = {Rule(Type::Keep), Rule(Type::Set, 1.0f)};
  p->ApplyTexture();
  for (int x = 0; x < 8; ++x) EXPECT_FLOAT_EQ(t->terrainData->GetAlphamap(x, 5, 1), x < 4 ? 1.0f : 0.0f) << "column " << x;
  // A terrain beyond the box is left alone.
  Terrain* far = MakeTerrain(2);
  far->transform()->SetPosition(Vector3(500, 0, 0));
  Fill(*far->terrainData, {1, 0});
  p->ApplyTexture({far});
  EXPECT_FLOAT_EQ(far->terrainData->GetAlphamap(1, 1, 1), 0.0f);
}

TEST_F(PileTexturerTest, DetailDensitiesFollowTheChosenLayersWeight) {
  Terrain* t = MakeTerrain(2);
  TerrainData& d = *t->terrainData;
  d.SetDetailResolution(4);
  d.SetDetailPrototypeCount(2);
  d.SetDetailLayer(0, 0, 1, std::vector<std::vector<int>>(4, std::vector<int>(4, 9)));
  PileTexturer* p = MakeTexturer();
  // Layer 1 weighs 0.25 everywhere.
  PileTexturer::Layer left = Rule(Type::Height, 1.0f, AnimationCurve::Constant(0, 100, 0.25f));
  p->layers = {Rule(Type::Set, 1.0f), left};
  PileTexturer::DetailLayer density;
  density.layerIndex = 1;
  density.densityCurve = AnimationCurve::Linear(0, 0, 1, 1);
  density.densityMultiplier = 10.0f;
  p->detailLayers = {density};  // no rule for detail layer 1
  std::vector<LogEntry> logs;
  const int sink = Log::AddSink([&](const LogEntry& e) { logs.push_back(e); });
  p->ApplyTexture({t});
  Log::RemoveSink(sink);
  // 0.25 x 10 = 2.5, to the nearest whole number with halves to even: 2.
  for (const auto& row : d.GetDetailLayer(0, 0, 4, 4, 0))
    for (int v : row) EXPECT_EQ(v, 2);
  // Without its rule, detail layer 1 keeps its densities (and says so).
  for (const auto& row : d.GetDetailLayer(0, 0, 4, 4, 1))
    for (int v : row) EXPECT_EQ(v, 9);
  bool warned = false;
  for (const LogEntry& e : logs) warned |= e.message.find("no rule for detail layer 1") != std::string::npos;
  EXPECT_TRUE(warned);
  // The detail cell (r, c) reads the alphamap block at (2r, 2c): multiplier 3 on weight 0.75 -> 2.25 -> 2.
  p->layers[1].curve = AnimationCurve::Constant(0, 100, 0.75f);
  p->detailLayers[0].densityMultiplier = 3.0f;
  p->ApplyTexture({t});
  EXPECT_EQ(d.GetDetailLayer(1, 1, 1, 1, 0)[0][0], 2);
}

}  // namespace
}  // namespace fp
