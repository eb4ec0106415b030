// The terrain brushes: the brush square and its falloff, strokes as single undo records holding
// the whole heightmap, raising and lowering, flattening and sampling, smoothing, painting one
// texture layer with the renormalisation of the others, and the projected brush outline.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "editor/ui/alphamap_region.h"
#include "editor/ui/heighmap_region.h"
#include "editor/ui/terrain_alpha_brush.h"
#include "editor/ui/terrain_height_brush.h"
#include "editor/ui/terrain_projector.h"
#include "engine/math/quaternion.h"
#include "engine/render/mesh.h"
#include "terrain_fixture.h"

namespace fp {
namespace {

using test::EditorTerrainTest;

TEST(BrushRectangle, ClipsAtEitherEdgeAndKeepsTheFalloffCentredOnTheCursor) {
  struct Case {
    float brush, px, py;
    BrushRectangle want;  // size, yCenter, xCenter, width, height, xBase, yBase
  };
  const Case cases[] = {
      {10, 16.5f, 16.5f, {10, 5, 5, 10, 10, 11, 11}},  // inside: half = 5 either side of floor(p)
      {10, 2.7f, 16.0f, {10, 5, 2, 7, 10, 0, 11}},     // low x edge: the centre shifts by the 3 clipped
      {10, 16.0f, 1.0f, {10, 1, 5, 10, 6, 11, 0}},     // low y edge
      {10, 31.0f, 16.0f, {10, 5, 5, 7, 10, 26, 11}},   // high x edge: only the width shrinks
      {11, 16.0f, 16.0f, {11, 5, 5, 11, 11, 11, 11}},  // odd size: half = 5
      {1, 16.0f, 16.0f, {1, 0, 0, 1, 1, 16, 16}},
      // Wider than the map on both sides: both sides are clipped, so it still covers the map.
      {50, 16.0f, 16.0f, {50, 16, 16, 33, 33, 0, 0}},
      {10, 40.0f, 16.0f, {10, 5, 5, 0, 10, 35, 11}},  // beyond the map: nothing held
  };
  for (const Case& c : cases) {
    const BrushRectangle r = BrushRectangle::Around(1.0, c.brush, c.px, c.py, 33, 33);
    SCOPED_TRACE(testing::Message() << "brush " << c.brush << " at " << c.px << ", " << c.py);
    EXPECT_EQ(r.size, c.want.size);
    EXPECT_EQ(r.xCenter, c.want.xCenter);
    EXPECT_EQ(r.yCenter, c.want.yCenter);
    EXPECT_EQ(r.width, c.want.width);
    EXPECT_EQ(r.height, c.want.height);
    EXPECT_EQ(r.xBase, c.want.xBase);
    EXPECT_EQ(r.yBase, c.want.yBase);
  }
  // The side in samples is resolution x size, rounded.
  EXPECT_EQ(BrushRectangle::Around(2.0, 10.3f, 100, 100, 1025, 1025).size, 21);
}

TEST(BrushRectangle, FalloffIsOneAtTheCentreAndZeroAtHalfTheWidth) {
  const BrushRectangle r{11, 5, 5, 11, 11, 0, 0};
  EXPECT_FLOAT_EQ(r.DistanceFalloff(5, 5), 1.0f);
  EXPECT_FLOAT_EQ(r.DistanceFalloff(8, 5), 0.4f);   // 1 - 2 x 3 / 10
  EXPECT_FLOAT_EQ(r.DistanceFalloff(5, 10), 0.0f);  // (size - 1) / 2 away
  EXPECT_FLOAT_EQ(r.DistanceFalloff(0, 0), 0.0f);
  EXPECT_FLOAT_EQ(r.DistanceFalloff(7, 9), 1.0f - 2.0f * std::sqrt(20.0f) / 10.0f);
  // A brush of one sample or less changes nothing, not even at its centre.
  EXPECT_FLOAT_EQ((BrushRectangle{1, 0, 0, 1, 1, 0, 0}.DistanceFalloff(0, 0)), 0.0f);
  EXPECT_FLOAT_EQ((BrushRectangle{0, 0, 0, 0, 0, 0, 0}.DistanceFalloff(0, 0)), 0.0f);
}

TEST_F(EditorTerrainTest, RegionsCopyTheirSamplesAndMultisampleClampsIntoTheRegion) {
  TerrainHeightmap& h = editorTerrain->GetHeightmap();
  Grid2 ramp(N, std::vector<double>(N));
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) ramp[x][y] = x * 0.01 + y * 0.001;
  h.SetHeights(0, 0, ramp);
  HeighmapRegion whole(*editorTerrain);
  EXPECT_EQ(whole.size, N);
  EXPECT_EQ(whole.xCenter, 16);
  EXPECT_EQ(whole.width, N);
  EXPECT_DOUBLE_EQ(whole.GetHeight(32, 32), 0.352);
  HeighmapRegion brush(*editorTerrain, 4, OverSample(10.5f, 20.5f));
  EXPECT_EQ(brush.xBase, 8);
  EXPECT_EQ(brush.yBase, 18);
  EXPECT_DOUBLE_EQ(brush.GetHeight(0, 0), 0.098);
  EXPECT_DOUBLE_EQ(brush.GetHeight(-3, 9), brush.GetHeight(0, 3));  // clamped into the region
  // 2 x 2 samples with the corner at (x - 1, y - 1).
  EXPECT_DOUBLE_EQ(brush.Multisample(1, 1, 2), (0.098 + 0.099 + 0.108 + 0.109) / 4);
  // A copy is its own: changing it changes neither the original nor the map.
  HeighmapRegion copy = brush.Clone();
  copy.ForEach([](double, int, int) { return 0.5; });
  EXPECT_DOUBLE_EQ(brush.GetHeight(0, 0), 0.098);
  EXPECT_DOUBLE_EQ(h.Sample(8, 18), 0.098);
  copy.Apply();
  EXPECT_DOUBLE_EQ(h.Sample(8, 18), 0.5);
  EXPECT_DOUBLE_EQ(h.Sample(12, 18), 0.138);  // outside the region
  EXPECT_FLOAT_EQ(terrain->terrainData->GetHeights(8, 18, 1, 1)[0][0], 0.5f);
  EXPECT_FLOAT_EQ(collider->heights()[18 * N + 8], 0.5f);  // the collider follows
}

// Runs a brush for `frames` frames of 0.1 s with the button held over sample (16, 16), then one
// frame over the terrain without the button.
template <class Brush>
void Stroke(Brush& brush, int frames, bool modifier = false, Vector3 at = Vector3(16.5f, 0, 16.5f)) {
  for (int i = 0; i < frames; ++i) brush.Frame(TerrainBrushFrame{at, true, true, modifier, 0.1f});
  brush.Frame(TerrainBrushFrame{at, true, false, modifier, 0.1f});
}

TEST_F(EditorTerrainTest, OneStrokeIsOneUndoRecordOfTheWholeHeightmap) {
  Fill(0.2);
  TerrainHeightBrush brush;
  brush.terrain = editorTerrain;
  brush.history = &history;
  brush.SetOperation(TerrainHeightBrush::Operation::Raise);
  // The curve at 0.5 is 0.25 (keys (0, 0) and (1, 1) with tangents 0 and 2), times 0.2.
  EXPECT_DOUBLE_EQ(brush.RaiseRate(false), 0.25f * 0.2f);
  EXPECT_DOUBLE_EQ(brush.RaiseRate(true), -0.25f * 0.2f);
  TerrainHeightmap& h = editorTerrain->GetHeightmap();
  Stroke(brush, 3);
  ASSERT_EQ(history.UndoCount(), 1u);
  EXPECT_EQ(brush.strokeAction, nullptr);
  const double rate = brush.RaiseRate(false);
  EXPECT_NEAR(h.Sample(16, 16), 0.2 + 3 * rate * 0.1, 1e-9);
  EXPECT_NEAR(h.Sample(19, 16), 0.2 + 3 * (1.0f - 6.0f / 9.0f) * rate * 0.1, 1e-9);  // 3 samples out of a size of 10
  EXPECT_DOUBLE_EQ(h.Sample(16, 21), 0.2);  // at half the width: unchanged
  const double raised = h.Sample(16, 16);
  auto action = history.TopOfUndoStack<TerrainHeightAction>();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->SizeInBytes(), (N * N * 2) * 8 + 128);
  history.Undo();
  for (int x = 0; x < N; ++x)
    for (int y = 0; y < N; ++y) ASSERT_DOUBLE_EQ(h.Sample(x, y), 0.2) << x << ", " << y;
  EXPECT_FLOAT_EQ(collider->heights()[16 * N + 16], 0.2f);
  history.Redo();
  EXPECT_DOUBLE_EQ(h.Sample(16, 16), raised);
  EXPECT_FLOAT_EQ(terrain->terrainData->GetHeights(16, 16, 1, 1)[0][0], static_cast<float>(raised));

  // Left Ctrl lowers at the same rate, as a second record.
  Stroke(brush, 3, true);
  EXPECT_EQ(history.UndoCount(), 2u);
  EXPECT_NEAR(h.Sample(16, 16), 0.2, 1e-9);
}

TEST_F(EditorTerrainTest, AStrokeOffTheTerrainStaysOpenUntilTheCursorIsBackWithoutTheButton) {
  Fill(0.2);
  TerrainHeightBrush brush;
  brush.terrain = editorTerrain;
  brush.history = &history;
  brush.SetOperation(TerrainHeightBrush::Operation::Raise);
  const Vector3 at(16.5f, 0, 16.5f), off(60, 0, 16);
  brush.Frame({at, true, true, false, 0.1f});
  ASSERT_NE(brush.strokeAction, nullptr);
  brush.Frame({off, false, true, false, 0.1f});   // on the base plane only
  brush.Frame({off, false, false, false, 0.1f});  // released there
  EXPECT_NE(brush.strokeAction, nullptr);
  EXPECT_EQ(history.UndoCount(), 0u);
  brush.Frame({at, true, false, false, 0.1f});
  EXPECT_EQ(brush.strokeAction, nullptr);
  EXPECT_EQ(history.UndoCount(), 1u);
}

TEST_F(EditorTerrainTest, FlattenSetsTheTargetHeightAndLeftCtrlOnlySamplesIt) {
  Fill(0.2);
  TerrainHeightmap& h = editorTerrain->GetHeightmap();
  h.SetHeights(16, 16, Grid2{{0.7}});
  TerrainHeightBrush brush;
  brush.terrain = editorTerrain;
  brush.history = &history;
  brush.SetOperation(TerrainHeightBrush::Operation::Flatten);
  Stroke(brush, 1, true);
  EXPECT_DOUBLE_EQ(brush.flattenHeight, 0.7);
  EXPECT_EQ(history.UndoCount(), 0u);
  EXPECT_DOUBLE_EQ(h.Sample(17, 16), 0.2);
  // An open flatten stroke is dropped by a sample, and nothing it wrote enters the history.
  brush.flattenHeight = 0.4;
  brush.Frame({Vector3(5.5f, 0, 5.5f), true, true, false, 0.1f});
  EXPECT_DOUBLE_EQ(h.Sample(5, 5), 0.4);
  EXPECT_DOUBLE_EQ(h.Sample(5, 9), 0.4);   // every sample with falloff above 0, whatever its weight
  EXPECT_DOUBLE_EQ(h.Sample(5, 10), 0.2);  // falloff 0
  brush.Frame({Vector3(16.5f, 0, 16.5f), true, true, true, 0.1f});
  EXPECT_EQ(brush.strokeAction, nullptr);
  brush.Frame({Vector3(16.5f, 0, 16.5f), true, false, false, 0.1f});
  EXPECT_EQ(history.UndoCount(), 0u);
  EXPECT_DOUBLE_EQ(brush.flattenHeight, 0.7);
}

TEST_F(EditorTerrainTest, SmoothPullsTowardsTheLocalMeanAndATinyBrushWritesNoInvalidHeight) {
  Fill(0.2);
  TerrainHeightmap& h = editorTerrain->GetHeightmap();
  h.SetHeights(16, 16, Grid2{{0.6}});
  TerrainHeightBrush brush;  // Smooth by default
  brush.terrain = editorTerrain;
  brush.history = &history;
  EXPECT_EQ(brush.operation, TerrainHeightBrush::Operation::Smooth);
  // Size 10: kernel 2 x 2 with its corner at (x - 1, y - 1); s = 20 x 0.5; one frame of 0.01 s.
  brush.Frame({Vector3(16.5f, 0, 16.5f), true, true, false, 0.01f});
  EXPECT_NEAR(h.Sample(16, 16), 0.6 + ((0.6 + 3 * 0.2) / 4 - 0.6) * 10 * 0.01, 1e-9);
  // A brush of 2 samples has a kernel of 0 samples: it averages the sample itself and stays finite.
  brush.SetSize(2);
  brush.Frame({Vector3(8.5f, 0, 8.5f), true, true, false, 0.01f});
  for (int x = 6; x < 11; ++x)
    for (int y = 6; y < 11; ++y) EXPECT_DOUBLE_EQ(h.Sample(x, y), 0.2);
}

TEST_F(EditorTerrainTest, SizeAndIntensityAreStoredAsGivenAndClamped) {
  TerrainHeightBrush height;
  TerrainAlphaBrush paint;
  EXPECT_EQ(height.brushSize, 10.0f);
  EXPECT_EQ(height.brushIntensity, 0.5f);
  EXPECT_EQ(paint.intensityMultiplier, 20.0f);
  height.SetSize(1000);
  height.SetIntensity(1.5f);
  paint.SetIntensity(-0.5f);
  EXPECT_EQ(height.brushSize, 1000.0f);
  EXPECT_EQ(height.brushIntensity, 1.0f);
  EXPECT_EQ(paint.brushIntensity, 0.0f);
}

TEST_F(EditorTerrainTest, PaintingRaisesOneLayerAndTheOthersShrinkInProportion) {
  TerrainAlphamap& a = editorTerrain->GetAlphamap();
  auto grass = a.CreateEmptyLayer(Material("Grass"));
  auto rock = a.CreateEmptyLayer(Material("Rock"));
  Grid3 half(N, std::vector<std::vector<double>>(N, std::vector<double>{0.5, 0.5}));
  a.SetAlpha(0, 0, half);
  TerrainAlphaBrush brush;
  brush.Initialize(editorTerrain);
  brush.history = &history;
  EXPECT_EQ(brush.GetActiveLayer(), grass);
  // f x i x dt at the centre = 1 x (0.5 x 20) x 0.025 = 0.25.
  brush.Frame({Vector3(16.5f, 0, 16.5f), true, true, false, 0.025f});
  EXPECT_NEAR(a.Weight(16, 16, 0), 0.6, 1e-6);
  EXPECT_NEAR(a.Weight(16, 16, 1), 0.4, 1e-6);
  EXPECT_DOUBLE_EQ(a.Weight(16, 21, 0), 0.5);  // falloff 0
  EXPECT_NEAR(terrain->terrainData->GetAlphamap(16, 16, 0), 0.6f, 1e-6f);
  brush.Frame({Vector3(16.5f, 0, 16.5f), true, false, false, 0.025f});
  ASSERT_EQ(history.UndoCount(), 1u);
  auto action = history.TopOfUndoStack<RestoreTerrainAlphaAction>();
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->SizeInBytes(), N * N * 2 * 8 + 128);
  history.Undo();
  EXPECT_DOUBLE_EQ(a.Weight(16, 16, 0), 0.5);
  EXPECT_EQ(action->SizeInBytes(), N * N * 2 * 8 * 2 + 128);  // the state at the undo is kept too
  history.Redo();
  EXPECT_NEAR(a.Weight(16, 16, 0), 0.6, 1e-6);

  // Painting the second layer writes only up to it; weights clamp at 1.
  brush.SetActiveLayer(rock);
  brush.SetIntensity(1);
  brush.Frame({Vector3(16.5f, 0, 16.5f), true, true, false, 1.0f});
  EXPECT_NEAR(a.Weight(16, 16, 1), 1.0 / 1.6, 1e-6);
  brush.EndStroke();

  // A removed layer is refused before a stroke begins, and nothing changes.
  a.RemoveLayer(rock);
  const double before = a.Weight(16, 16, 0);
  try {
    brush.Frame({Vector3(16.5f, 0, 16.5f), true, true, false, 0.1f});
    ADD_FAILURE() << "painting a removed layer";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Trying to access a layer that does not exist.");
  }
  EXPECT_EQ(brush.strokeAction, nullptr);
  EXPECT_DOUBLE_EQ(a.Weight(16, 16, 0), before);
}

TEST_F(EditorTerrainTest, TheProjectorLaysItsGridOnTheTerrainAndReprojectsOnlyWhenMoved) {
  Fill(0.5);  // 15 m high
  Physics::SyncTransforms();
  GameObject* go = GameObject::Create("Brush outline");
  go->transform()->SetPosition(Vector3(16, 100, 16));
  // Local forward (+z) down at the terrain; local x stays world x, local y becomes world z.
  go->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
  TerrainProjector* p = go->AddComponent<TerrainProjector>();
  EXPECT_EQ(p->terrain.get(), editorTerrain);
  ASSERT_EQ(p->vertices().size(), 256u);
  ASSERT_EQ(p->triangles().size(), 1350u);
  EXPECT_EQ(p->mesh()->vertexCount(), 256);
  EXPECT_EQ(p->mesh()->GetIndices(0).size(), 1350u);
  EXPECT_EQ(p->vertices()[1 * 16 + 2], Vector3(2, 1, 0));
  EXPECT_EQ(p->uvs()[1 * 16 + 15], Vector2(1.0f, 1.0f / 15.0f));
  const std::vector<int> firstCell(p->triangles().begin(), p->triangles().begin() + 6);
  EXPECT_EQ(firstCell, (std::vector<int>{0, 16, 1, 1, 16, 17}));
  EXPECT_EQ(p->triangles().back(), 255);

  p->SetSize(8);
  EXPECT_EQ(go->transform()->localScale(), Vector3(8, 8, 1));
  Step(1);
  EXPECT_EQ(p->projections(), 1);
  // Grid point (j, i) = (0, 0) is at local (-0.5, -0.5): world (12, 100, 12); it meets the ground
  // 85 m below and sits 0.01 above it.
  const Vector3 v = go->transform()->TransformPoint(p->vertices()[0]);
  EXPECT_NEAR(v.x, 12.0f, 1e-3f);
  EXPECT_NEAR(v.z, 12.0f, 1e-3f);
  EXPECT_NEAR(v.y, 15.01f, 2e-3f);
  EXPECT_NEAR(p->normals()[0].z, -1.0f, 1e-3f);  // the ground's up is the projector's back
  Step(2);
  EXPECT_EQ(p->projections(), 1);  // unmoved: nothing projected
  p->UpdateMeshAsync();
  Step(1);
  EXPECT_EQ(p->projections(), 2);
  // Off the terrain the rays miss: the vertex lies flat at the depth of the terrain's origin.
  go->transform()->SetPosition(Vector3(200, 100, 200));
  Step(1);
  EXPECT_EQ(p->projections(), 3);
  EXPECT_EQ(p->vertices()[0], Vector3(-0.5f, -0.5f, go->transform()->InverseTransformPoint(editorTerrain->transform()->position()).z));
  EXPECT_EQ(p->normals()[0], Vector3(0, 1, 0));
  EXPECT_EQ(p->vertices().capacity(), 256u);
}

}  // namespace
}  // namespace fp
