// A level maker's path through the tools: a capture point put down with the place tool, dragged
// along the x axis with the move gizmo by pointer events, then undone and redone.
#include <gtest/gtest.h>

#include "editor/meo_capture_point.h"
#include "editor/place_tool.h"
#include "editor/transform_tool.h"
#include "tools_fixture.h"

namespace fp {
namespace {

using test::ToolsTest;

TEST_F(ToolsTest, ACapturePointPlacedThenDraggedAlongXUndoesAndRedoes) {
  MeoCapturePoint* point = MeoCapturePoint::Create(assistant->lateAwake->transform());
  tools->SwitchToPlaceTool(std::vector<MapEditorObject*>{point});
  ASSERT_EQ(tools->GetCurrentKind(), ToolKind::Place);
  EXPECT_TRUE(point->IsPreview());
  // The preview goes when the copy is put down: keep what is compared with it.
  const SelectableObject* preview = point->GetSelectableObject();

  // Put it down on the ground at (5, 0, 3): press and release without moving.
  const Vector3 spot(5, 0, 3);
  PointAt(ScreenOf(spot));
  Press();
  Release();
  ASSERT_EQ(tools->GetCurrentKind(), ToolKind::Noop) << "placing without Shift returns to the neutral tool";
  ASSERT_EQ(editor->GetSelection().GetLength(), 1);
  SelectableObject* placed = editor->GetSelection().GetObjects().front();
  ASSERT_NE(placed, preview) << "a copy of the preview is placed";
  const Vector3 down = placed->transform()->position();
  // Where the cursor ray meets the ground slab (its collision margin lifts the hit a little).
  EXPECT_NEAR(down.x, 5.0f, 0.08f);
  EXPECT_NEAR(down.y, 0.0f, 0.05f);
  EXPECT_NEAR(down.z, 3.0f, 0.08f);
  EXPECT_TRUE(placed->GetComponent<MeoCapturePoint>()->ShouldSave());
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 1u);

  // Grab the x handle and pull the mouse 60 pixels to the right over three frames.
  tools->SwitchToTranslateTool();
  Step(1);
  TranslateGizmo* gizmo = tools->translateTool->gizmo.get();
  ASSERT_TRUE(gizmo && gizmo->IsActive());
  EXPECT_EQ(gizmo->transform()->position(), down) << "the gizmo sits at the selection's pivot";
  Grab(down + Vector3(6, 0, 0));
  ASSERT_TRUE(Part<TranslateGizmoPart>(gizmo, "X")->IsSelected());
  EXPECT_EQ(tools->translateTool->state(), TransformTool::State::Transform);
  Drag(Vector2(60, 0), 3);
  Release();
  EXPECT_FALSE(gizmo->HasSelectedPart());
  const Vector3 moved = placed->transform()->position();
  EXPECT_GT(moved.x, down.x + 1.0f);
  EXPECT_FLOAT_EQ(moved.y, down.y);
  EXPECT_FLOAT_EQ(moved.z, down.z);
  EXPECT_EQ(gizmo->transform()->position(), moved) << "the gizmo moved with the point";
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 2u);

  Shortcut(KeyCode::Z);
  EXPECT_EQ(placed->transform()->position(), down);
  Shortcut(KeyCode::Y);
  EXPECT_EQ(placed->transform()->position(), moved);
  Shortcut(KeyCode::Z);
  Shortcut(KeyCode::Z);
  EXPECT_TRUE(placed->IsDeleted()) << "undoing the placement takes the point away";
  Shortcut(KeyCode::Y);
  EXPECT_FALSE(placed->IsDeleted());
  EXPECT_EQ(placed->transform()->position(), down);
}

}  // namespace
}  // namespace fp
