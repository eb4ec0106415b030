// The terrain brushes' outline: the brush gizmo a terrain tool shows on the ground under the
// cursor at the brush's size, made from the template the editor scene document names.
#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/map_editor_terrain.h"
#include "editor/me_gizmos.h"
#include "editor/terrain_tool.h"
#include "editor/ui/terrain_brush_gizmo.h"
#include "editor/ui/terrain_height_brush.h"
#include "editor/ui/terrain_projector.h"
#include "editor/utils.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"
#include "tools_fixture.h"

namespace fp {
namespace {

class TerrainBrushGizmoTest : public test::ToolsTest {
 protected:
  // The outline as the scene's template has it: the projector lifted 1000 above the gizmo and
  // turned to look straight down.
  void AddTemplates(GameObject* templates) override {
    GameObject* root = GameObject::Create("Terrain Brush Gizmo");
    root->transform()->SetParent(templates->transform(), false);
    root->AddComponent<TerrainBrushGizmo>();
    GameObject* p = GameObject::Create("Projector");
    p->transform()->SetParent(root->transform(), false);
    p->transform()->SetLocalPosition(Vector3(0, 1000, 0));
    p->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    p->AddComponent<TerrainProjector>();
    gizmos->terrainBrushGizmoPrefab = root;
  }
};

TEST_F(TerrainBrushGizmoTest, ATerrainToolShowsTheOutlineAtTheCursorPointSizedToTheBrushAndHidesItOnLeaving) {
  TerrainTool* tool = tools->terrainHeightTool.get();
  ASSERT_NE(tool, nullptr);
  TerrainHeightBrush brush;
  brush.SetSize(7);
  tool->SetBrush(&brush);
  tools->SwitchToTerrainHeightTool();  // the tool's first turn makes its gizmo
  auto* g = dynamic_cast<TerrainBrushGizmo*>(tool->gizmo());
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->projector(), nullptr);
  EXPECT_EQ(g->transform()->parent(), tool->transform());
  EXPECT_EQ(g->gameObject()->layer(), Layers::GIZMO_PART);
  EXPECT_EQ(g->projector()->gameObject()->layer(), Layers::GIZMO_PART);
  PointAt(ScreenOf(Vector3(3, 0, 2)));
  Step(1);
  EXPECT_TRUE(g->IsActive());
  EXPECT_TRUE(g->projector()->gameObject()->activeInHierarchy());
  const Vector3 at = g->transform()->position();
  EXPECT_NEAR(at.x, 3.0f, 0.08f);
  EXPECT_NEAR(at.z, 2.0f, 0.08f);
  EXPECT_EQ(at, tool->transform()->position());
  EXPECT_EQ(g->projector()->transform()->localScale(), Vector3(7, 7, 1));
  // The projector looks straight down from above the point, so the outline's centre lies on the
  // ground under the cursor.
  EXPECT_NEAR(g->projector()->transform()->forward().y, -1.0f, 1e-5f);
  EXPECT_NEAR(g->projector()->transform()->position().x, at.x, 1e-3f);
  EXPECT_NEAR(g->projector()->transform()->position().z, at.z, 1e-3f);
  // The outline's corner lies on the ground half the brush from the point, just above it.
  const Vector3 corner = g->projector()->transform()->TransformPoint(g->projector()->vertices()[0]);
  EXPECT_NEAR(corner.x, at.x - 3.5f, 1e-3f);
  EXPECT_NEAR(corner.z, at.z - 3.5f, 1e-3f);
  RaycastHit ground;
  ASSERT_TRUE(MapEditorTerrain::RayCast(Ray(Vector3(corner.x, 50, corner.z), Vector3(0, -1, 0)), ground));
  // (A cast from 1000 above meets the ground a few centimetres off the short cast's point.)
  EXPECT_NEAR(corner.y, ground.point.y + TerrainProjector::SURFACE_OFFSET, 0.05f);

  // Held still, the outline is not laid again; while the brush sculpts under it, it is, each frame.
  const int laid = g->projector()->projections();
  Step(2);
  EXPECT_EQ(g->projector()->projections(), laid);
  Press();
  Step(2);
  // (Each sculpting frame marks it for the next; the press and two steps lay it two or three times,
  // by whether the outline updates before or after the tool in a frame.)
  EXPECT_GE(g->projector()->projections(), laid + 2);
  Release();
  Step(2);
  const int afterStroke = g->projector()->projections();
  Step(2);
  EXPECT_EQ(g->projector()->projections(), afterStroke);

  brush.SetSize(12.5f);
  PointAt(ScreenOf(Vector3(-4, 0, 5)));
  Step(1);
  EXPECT_NEAR(g->transform()->position().x, -4.0f, 0.08f);
  EXPECT_NEAR(g->transform()->position().z, 5.0f, 0.08f);
  EXPECT_EQ(g->projector()->transform()->localScale(), Vector3(12.5f, 12.5f, 1));

  tools->SwitchTo(ToolKind::Translate);
  Step(1);
  EXPECT_FALSE(g->IsActive());
  EXPECT_FALSE(g->projector()->gameObject()->activeSelf());
  tool->SetBrush(nullptr);
}

class TerrainBrushGizmoSceneTest : public test::EngineTest {};

// The editor scene document names the template, and the gizmo made from it is the outline.
TEST_F(TerrainBrushGizmoSceneTest, TheEditorSceneGivesTheBrushGizmoTemplate) {
  GameContent::RegisterComponents();
  ASSERT_TRUE(GameContent::Load().ok());
  app::RegisterScenes();
  ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
  Step(1);
  MeGizmos* holder = MeGizmos::instance.get();
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->terrainBrushGizmoPrefab);
  EXPECT_EQ(holder->terrainBrushGizmoPrefab->name(), "Terrain Brush Gizmo");
  GameObject* parent = GameObject::Create("Brush tool");
  auto* g = dynamic_cast<TerrainBrushGizmo*>(MeGizmos::CreateTerrainBrushGizmo(parent->transform()));
  ASSERT_NE(g, nullptr);
  ASSERT_NE(g->projector(), nullptr);
  EXPECT_NEAR(g->projector()->transform()->forward().y, -1.0f, 1e-5f);
  EXPECT_EQ(g->projector()->transform()->localPosition(), Vector3(0, 1000, 0));
  g->SetSize(9);
  EXPECT_EQ(g->projector()->transform()->localScale(), Vector3(9, 9, 1));
}

}  // namespace
}  // namespace fp
