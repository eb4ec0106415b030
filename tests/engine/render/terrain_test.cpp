// Terrain data (heights, alphamaps) and the terrain mesh the renderer draws, headless; plus an
// offscreen render of a flat terrain, which must come out one uniform colour.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/math.h"
#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/render/render_backend.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Terrain heights, layer weights and the mesh built from them are checked as plain data, then
// through the draw list, and last as rendered pixels. MakeTerrain attaches shared TerrainData to a
// new object, and TerrainMesh collects that terrain's draws into the fixture's list and returns
// the first mesh. Cases that edit the data or a layer call TerrainMesh again after the edit,
// because collecting the draws is what brings the mesh up to date. The derived GL fixture adds an
// offscreen device around the same helpers.
class TerrainTest : public test::EngineTest {
 protected:
  // The terrain shares ownership of the data, so a caller that keeps its own pointer can go on
  // editing what the terrain draws.
  Terrain* MakeTerrain(std::shared_ptr<TerrainData> data, const Vector3& position = Vector3::zero()) {
    auto* go = GameObject::Create("Terrain");
    go->transform()->SetPosition(position);
    auto* t = go->AddComponent<Terrain>();
    t->terrainData = std::move(data);
    return t;
  }
  // Clearing the list first makes item 0 belong to this call. Returns null if the terrain draws
  // nothing. The list stays filled afterwards, so a case can also read the model matrix of the
  // draw.
  const Mesh* TerrainMesh(Terrain* t) {
    if (!cam) cam = GameObject::Create("cam")->AddComponent<Camera>();
    list.items.clear();
    t->CollectDraws(*cam, list);
    return list.items.empty() ? nullptr : list.items[0].mesh;
  }
  // Rolling noise heights and two layers whose weights change quickly with height: the case
  // whose blend showed hard-edged blocks.
  static std::shared_ptr<TerrainData> HillsWithLayers() {
    auto d = std::make_shared<TerrainData>();
    // 65 samples per side make 64 cells, each 200 / 64 = 3.125 units wide.
    d->SetHeightmapResolution(65);
    d->size = Vector3(200, 12, 200);
    std::vector<std::vector<float>> h(65, std::vector<float>(65));
    for (int y = 0; y < 65; ++y)
      for (int x = 0; x < 65; ++x)
        h[static_cast<size_t>(y)][static_cast<size_t>(x)] = Perlin::Noise2D(static_cast<float>(x) * 0.07f, static_cast<float>(y) * 0.07f);
    d->SetHeights(0, 0, h);
    auto a = std::make_shared<TerrainLayer>();
    a->tint = Color(0.35f, 0.55f, 0.25f, 1);
    auto b = std::make_shared<TerrainLayer>();
    b->tint = Color(0.5f, 0.47f, 0.42f, 1);
    d->terrainLayers = {a, b};
    d->SetAlphamapResolution(32);
    std::vector<std::vector<std::vector<float>>> alpha(32, std::vector<std::vector<float>>(32));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        // The second layer's weight is 0 up to a relative height of 0.55 and 1 from 0.8; at 0.65
        // it is (0.65 - 0.55) x 4 = 0.4. Dividing by 31 spreads the 32 texels over 0 to 1, both
        // edges included.
        float r = Mathf::Clamp01((d->GetInterpolatedHeight(static_cast<float>(x) / 31.0f, static_cast<float>(y) / 31.0f) / d->size.y - 0.55f) * 4.0f);
        // The two weights add up to 1 at each texel.
        alpha[static_cast<size_t>(y)][static_cast<size_t>(x)] = {1.0f - r, r};
      }
    d->SetAlphamaps(0, 0, alpha);
    return d;
  }
  // googletest builds a new fixture for each test, so this starts null and the camera is made on
  // the first TerrainMesh call.
  Camera* cam = nullptr;
  detail::DrawList list;
};

TEST_F(TerrainTest, HeightsAreSetAndReadByBlockClippedToTheMap) {
  auto d = std::make_shared<TerrainData>();
  d->SetHeightmapResolution(9);
  d->size = Vector3(80, 20, 80);
  // The block starts at x = 2, y = 3 and is indexed row first, so 0.25 lands on (3, 3). Stored
  // values are fractions of size.y: 0.5 x 20 = 10, and 1.5 clamps to 1, giving 20.
  d->SetHeights(2, 3, {{0.5f, 0.25f}, {1.5f, -1.0f}});  // out-of-range values clamp to 0..1
  EXPECT_FLOAT_EQ(d->GetHeight(2, 3), 10.0f);
  EXPECT_FLOAT_EQ(d->GetHeight(3, 3), 5.0f);
  EXPECT_FLOAT_EQ(d->GetHeight(2, 4), 20.0f);
  EXPECT_FLOAT_EQ(d->GetHeight(3, 4), 0.0f);
  // Arguments are x, y, width, height; the result has two rows of three fractions, not world
  // heights. Its first column is x = 1, which was not written and reads 0.
  auto block = d->GetHeights(1, 3, 3, 2);
  ASSERT_EQ(block.size(), 2u);
  ASSERT_EQ(block[0].size(), 3u);
  EXPECT_FLOAT_EQ(block[0][0], 0.0f);
  EXPECT_FLOAT_EQ(block[0][1], 0.5f);
  EXPECT_FLOAT_EQ(block[0][2], 0.25f);
  EXPECT_FLOAT_EQ(block[1][1], 1.0f);
  // A block hanging over the edge writes only what is inside.
  d->SetHeights(7, 7, {{0.1f, 0.2f, 0.3f}, {0.4f, 0.5f, 0.6f}});
  // The last index is 8, so only the 2 x 2 corner of the block fits and 0.5 lands on (8, 8).
  EXPECT_FLOAT_EQ(d->GetHeights(7, 7, 2, 2)[1][1], 0.5f);
  // With the origin at -1, just the element at row 1, column 1 falls on the map, at (0, 0).
  d->SetHeights(-1, -1, {{0.9f, 0.8f}, {0.7f, 0.6f}});
  EXPECT_FLOAT_EQ(d->GetHeights(0, 0, 1, 1)[0][0], 0.6f);
  // A new resolution clears the heights.
  d->SetHeightmapResolution(17);
  EXPECT_EQ(d->heightmapResolution(), 17);
  // This sample read 20 before the resolution changed.
  EXPECT_FLOAT_EQ(d->GetHeight(2, 4), 0.0f);
}

TEST_F(TerrainTest, InterpolatedHeightIsBilinearBetweenSamples) {
  auto d = std::make_shared<TerrainData>();
  d->SetHeightmapResolution(3);  // samples at u = 0, 0.5, 1
  d->size = Vector3(10, 10, 10);
  // Rows run along v and columns along u, so the single 1 in the first row lies at u = 0.5, v = 0.
  d->SetHeights(0, 0, {{0, 1, 0}, {0, 0, 0}, {1, 1, 1}});
  struct Case {
    float u, v, want;
  };
  // At (0.25, 0.25) one of the four surrounding samples is 1 and the rest 0, so the height is 0.25
  // x 10 = 2.5; interpolating over two triangles would give 0 or 5 there. Coordinates outside 0 to
  // 1 clamp: (-1, 2) reads the corner (0, 1).
  for (const Case& c : {Case{0.5f, 0.0f, 10.0f}, Case{0.25f, 0.0f, 5.0f}, Case{0.5f, 0.25f, 5.0f},
                        Case{0.0f, 1.0f, 10.0f}, Case{0.0f, 0.75f, 5.0f}, Case{0.25f, 0.25f, 2.5f},
                        Case{-1.0f, 2.0f, 10.0f}, Case{2.0f, -1.0f, 0.0f}})
    EXPECT_NEAR(d->GetInterpolatedHeight(c.u, c.v), c.want, 1e-4f) << "at " << c.u << ", " << c.v;
}

TEST_F(TerrainTest, SampleHeightAndBoundsUseTheTerrainsPosition) {
  auto d = std::make_shared<TerrainData>();
  d->SetHeightmapResolution(2);
  d->size = Vector3(100, 40, 50);
  d->SetHeights(0, 0, {{0, 1}, {0, 1}});  // rises along +X from 0 to 40
  Terrain* t = MakeTerrain(d, {-50, 5, 10});
  EXPECT_EQ(t->GetPosition(), Vector3(-50, 5, 10));
  EXPECT_NEAR(t->SampleHeight({-50, 0, 20}), 5.0f, 1e-4f);
  // x = 0 is 50 units into a width of 100, so the height is 0.5 x 40 plus the terrain's own y of
  // 5. The y of the query plays no part.
  EXPECT_NEAR(t->SampleHeight({0, 100, 20}), 25.0f, 1e-4f);
  EXPECT_NEAR(t->SampleHeight({25, 0, 35}), 35.0f, 1e-4f);
  EXPECT_NEAR(t->SampleHeight({500, 0, 35}), 45.0f, 1e-4f) << "outside clamps to the edge";
  Bounds b = t->bounds();
  EXPECT_EQ(b.min(), Vector3(-50, 5, 10));
  // The maximum is position plus size: -50 + 100, 5 + 40, 10 + 50.
  EXPECT_EQ(b.max(), Vector3(50, 45, 60));
  EXPECT_EQ(Terrain::activeTerrain(), t);
  t->SetEnabled(false);
  // No Step is needed: disabling the terrain takes effect on activeTerrain at once.
  EXPECT_EQ(Terrain::activeTerrain(), nullptr);
}

TEST_F(TerrainTest, AlphamapsDefaultToTheFirstLayerAndClipBlocks) {
  auto d = std::make_shared<TerrainData>();
  d->terrainLayers = {std::make_shared<TerrainLayer>(), std::make_shared<TerrainLayer>()};
  d->SetAlphamapResolution(4);
  EXPECT_EQ(d->alphamapLayers(), 2);
  EXPECT_FLOAT_EQ(d->GetAlphamap(1, 1, 0), 1.0f);
  EXPECT_FLOAT_EQ(d->GetAlphamap(1, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(d->GetAlphamap(1, 1, 2), 0.0f) << "a layer that does not exist";
  // Only the first texel of this 2 x 2 block lies on the 4 x 4 map; the other three are clipped.
  d->SetAlphamaps(3, 3, {{{0.25f, 0.75f}, {0, 1}}, {{0, 1}, {0, 1}}});
  EXPECT_FLOAT_EQ(d->GetAlphamap(3, 3, 0), 0.25f);
  EXPECT_FLOAT_EQ(d->GetAlphamap(3, 3, 1), 0.75f);
  EXPECT_FLOAT_EQ(d->GetAlphamap(2, 3, 0), 1.0f) << "outside the block keeps the default";
  d->SetAlphamaps(0, 0, {{{0.5f}}});
  EXPECT_FLOAT_EQ(d->GetAlphamap(0, 0, 1), 0.0f) << "missing layer weights count as 0";
}

TEST_F(TerrainTest, EveryTriangleFacesUpAndTheMeshFollowsTheHeights) {
  Terrain* t = MakeTerrain(HillsWithLayers(), {-100, 0, -100});
  const Mesh* m = TerrainMesh(t);
  ASSERT_NE(m, nullptr);
  // The offset is carried by the model matrix, so the vertices stay in terrain space from 0 to
  // 200, which the height check below relies on when it divides by 200.
  EXPECT_EQ(list.items[0].model.GetPosition(), Vector3(-100, 0, -100));
  const auto& v = m->vertices();
  const auto& n = m->normals();
  auto tris = m->triangles();
  ASSERT_EQ(n.size(), v.size());
  // 64 x 64 cells, two triangles each, three indices per triangle.
  ASSERT_EQ(tris.size(), 64u * 64u * 6u);
  for (size_t i = 0; i < tris.size(); i += 3) {
    const Vector3 &a = v[static_cast<size_t>(tris[i])], &b = v[static_cast<size_t>(tris[i + 1])], &c = v[static_cast<size_t>(tris[i + 2])];
    // Front faces wind clockwise seen from above: (b - a) x (c - a) points up, as the normal does.
    Vector3 face = Vector3::Cross(b - a, c - a);
    ASSERT_GT(face.y, 0.0f) << "triangle " << i / 3 << " faces down";
    for (int k = 0; k < 3; ++k) {
      size_t vi = static_cast<size_t>(tris[i + static_cast<size_t>(k)]);
      // A vertex normal must match the face of each triangle that uses it, so triangles of
      // different slope cannot share a vertex. This is why one corner has several vertices.
      ASSERT_GT(Vector3::Dot(n[vi], face.normalized()), 0.999f) << "vertex " << vi;
      ASSERT_NEAR(v[vi].y, t->terrainData->GetInterpolatedHeight(v[vi].x / 200.0f, v[vi].z / 200.0f), 1e-4f);
    }
  }
}

// The blend of the layers must be one continuous colour field over the terrain: where triangles
// meet at a grid corner they all carry the same colour. Per-cell colours sampled from the nearest
// alphamap texel broke this and drew hard-edged light rectangles wherever the weights changed.
TEST_F(TerrainTest, LayerColoursAreContinuousAcrossCellsAndAlphamapTexels) {
  Terrain* t = MakeTerrain(HillsWithLayers());
  const Mesh* m = TerrainMesh(t);
  ASSERT_NE(m, nullptr);
  const auto& v = m->vertices();
  const auto& c = m->colors();
  ASSERT_EQ(c.size(), v.size());
  std::map<std::tuple<int, int>, Color> at;
  int mismatches = 0;
  float worst = 0.0f;
  for (size_t i = 0; i < v.size(); ++i) {
    // Keys are x and z in whole hundredths, so separate vertices at one corner meet under one key:
    // x = 3.125 becomes 313.
    auto key = std::make_tuple(static_cast<int>(std::lround(v[i].x * 100)), static_cast<int>(std::lround(v[i].z * 100)));
    // emplace keeps the first colour stored for a corner; later vertices there are compared with
    // it.
    auto [it, fresh] = at.emplace(key, c[i]);
    if (fresh) continue;
    float diff = std::fabs(it->second.r - c[i].r) + std::fabs(it->second.g - c[i].g) + std::fabs(it->second.b - c[i].b);
    worst = std::max(worst, diff);
    if (diff > 1e-4f) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0) << "largest colour jump at a shared corner: " << worst;
  // And neighbouring corners differ only a little: no step of a whole layer between them.
  const int side = 65;
  float step = 0.0f;
  for (int z = 0; z < side; ++z)
    for (int x = 0; x + 1 < side; ++x) {
      // operator[] would silently add a default Color for an unknown key, so this must round
      // exactly as the keys above do. Column 1 gives 1 x 200 / 64 x 100 = 312.5, again 313.
      Color a = at[{static_cast<int>(std::lround(x * 200.0 / 64 * 100)), static_cast<int>(std::lround(z * 200.0 / 64 * 100))}];
      Color b = at[{static_cast<int>(std::lround((x + 1) * 200.0 / 64 * 100)), static_cast<int>(std::lround(z * 200.0 / 64 * 100))}];
      step = std::max(step, std::fabs(a.g - b.g));
    }
  // Green differs by 0.55 - 0.47 = 0.08 between the tints, so a step between neighbours must stay
  // under half a full change of layer.
  EXPECT_LT(step, 0.04f) << "the two layers differ by 0.08 in green";
}

TEST_F(TerrainTest, ChangingTheDataRebuildsTheMesh) {
  auto d = std::make_shared<TerrainData>();
  d->SetHeightmapResolution(5);
  Terrain* t = MakeTerrain(d);
  const Mesh* m = TerrainMesh(t);
  ASSERT_NE(m, nullptr);
  EXPECT_NEAR(m->bounds().size().y, 0.0f, 1e-5f);
  // Raises just the centre sample of the 5 x 5 map to full height.
  d->SetHeights(2, 2, {{1.0f}});
  // Fetched again, since the rebuild happens while draws are collected and the earlier pointer
  // need not stay valid.
  m = TerrainMesh(t);
  EXPECT_NEAR(m->bounds().max().y, d->size.y, 1e-4f);
}

// Layers are plain shared objects: a changed tint or texture, or a new list of layers, must show
// in the next draw, not only after the heights change.
TEST_F(TerrainTest, ChangingALayerRecoloursTheMesh) {
  auto d = std::make_shared<TerrainData>();
  d->SetHeightmapResolution(5);
  auto layer = std::make_shared<TerrainLayer>();
  layer->tint = Color::red();
  d->terrainLayers = {layer};
  Terrain* t = MakeTerrain(d);
  // With one layer at its default weight of 1, the vertex colour is the tint itself.
  EXPECT_EQ(TerrainMesh(t)->colors()[0], Color::red());
  layer->tint = Color::blue();
  EXPECT_EQ(TerrainMesh(t)->colors()[0], Color::blue()) << "tint change";
  auto tex = std::make_shared<Texture2D>(2, 2);
  // All four pixels are alike, so the result does not depend on where the texture is sampled.
  tex->SetPixels32(std::vector<Color32>(4, Color32(Color::green())));
  tex->Apply();
  // A white tint lets the texture's own colour come through unchanged.
  layer->tint = Color::white();
  layer->diffuseTexture = tex;
  EXPECT_EQ(TerrainMesh(t)->colors()[0], Color::green()) << "texture set";
  // The layer still points to the same texture object, so comparing pointers alone would miss this
  // change.
  tex->SetPixels32(std::vector<Color32>(4, Color32(Color::black())));
  tex->Apply();
  EXPECT_EQ(TerrainMesh(t)->colors()[0], Color::black()) << "texture pixels changed";
  auto other = std::make_shared<TerrainLayer>();
  other->tint = Color::yellow();
  d->terrainLayers = {other};
  EXPECT_EQ(TerrainMesh(t)->colors()[0], Color::yellow()) << "layer list replaced";
}

// The device opens after the engine is set up and closes before it is torn down. googletest runs
// TearDown even when SetUp skips or fails, so Close can also follow an open that did not succeed.
class TerrainGlTest : public TerrainTest {
 protected:
  void SetUp() override {
    TerrainTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(160, 120))
      FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
  }
  void TearDown() override {
    GraphicsDevice::Close();
    TerrainTest::TearDown();
  }
};

// A flat terrain with one layer, lit by a sun, seen at a low angle: every pixel of it is the
// same colour (no second surface, no flipped or differently lit part).
TEST_F(TerrainGlTest, FlatTerrainRendersUniform) {
  auto d = std::make_shared<TerrainData>();
  d->SetHeightmapResolution(65);
  d->size = Vector3(200, 10, 200);
  auto grass = std::make_shared<TerrainLayer>();
  grass->tint = Color(0.3f, 0.6f, 0.2f, 1);
  auto rock = std::make_shared<TerrainLayer>();
  rock->tint = Color(0.6f, 0.6f, 0.6f, 1);
  d->terrainLayers = {grass, rock};
  d->SetAlphamapResolution(8);
  // Equal weights on every texel give one blend everywhere, (0.45, 0.6, 0.4) before lighting.
  std::vector<std::vector<std::vector<float>>> alpha(8, std::vector<std::vector<float>>(8, std::vector<float>{0.5f, 0.5f}));
  d->SetAlphamaps(0, 0, alpha);
  MakeTerrain(d, {-100, 0, -100});
  auto* sun = GameObject::Create("sun");
  sun->transform()->SetEulerAngles({50, -30, 0});
  sun->AddComponent<Light>()->type = LightType::Directional;
  auto* camGo = GameObject::Create("cam");
  camGo->transform()->SetPosition({0, 6, -30});
  camGo->transform()->SetEulerAngles({15, 0, 0});
  auto* c = camGo->AddComponent<Camera>();
  c->clearFlags = CameraClearFlags::SolidColor;
  // Black is far from the ground colour, so a hole in the terrain would show up as differing
  // pixels.
  c->backgroundColor = Color::black();
  Step();
  int w = 0, h = 0;
  auto px = ScreenCapture::ReadScreen(w, h);
  ASSERT_EQ(w, 160);
  // Row 10, column 80: rows count up from the bottom of the screen, where the downward-tilted
  // camera sees ground.
  Color32 ref = px[10 * static_cast<size_t>(w) + 80];
  // Without this check an entirely black frame would pass as uniform.
  ASSERT_GT(ref.g, 40) << "the terrain covers the lower screen";
  int ground = 0, off = 0;
  // The view axis points 15 degrees down from height 6 and meets the ground about 22 units ahead,
  // well inside the terrain. These rows lie below the middle of the 120-row image, so they show
  // ground only.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < w; ++x) {
      Color32 p = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
      ++ground;
      // A difference of up to 2 levels per channel is allowed for rounding.
      if (std::abs(p.r - ref.r) > 2 || std::abs(p.g - ref.g) > 2 || std::abs(p.b - ref.b) > 2) ++off;
    }
  // The int casts print the channels as numbers; streamed as bytes they would come out as
  // characters.
  EXPECT_EQ(off, 0) << off << " of " << ground << " ground pixels differ from " << int(ref.r) << "," << int(ref.g) << "," << int(ref.b);
}

}  // namespace
}  // namespace fp
