// The move, rotate and scale tools' shared state machine and their changes: undo steps only for
// drags that moved something, a selection change ending a drag, grid snapping, group rotation
// about the pivot and the scale gizmo's orientation.
#include <gtest/gtest.h>

#include "editor/transform_tool.h"
#include "tools_fixture.h"

namespace fp {
namespace {

using test::ToolsTest;

// These tests drive the move, rotate and scale tools through simulated input: select, switch tool,
// step, grab a handle, drag, release. They then read object transforms, gizmo placement and the
// undo count. The step after a switch or a new selection matters, since the gizmo must be in place
// before a grab can hit its handle. Grab points are therefore worked out from the gizmo's position
// plus the handle offsets in the fixture's templates.
class TransformToolsTest : public ToolsTest {
 protected:
  // Selects before switching, so the tool finds a selection on its first frame and the gizmo is
  // already placed when this returns. The tool keeps ownership of the returned gizmo.
  TranslateGizmo* StartMoving(const std::vector<SelectableObject*>& objects) {
    editor->SetSelection(Selection(objects));
    tools->SwitchToTranslateTool();
    Step(1);
    return tools->translateTool->gizmo.get();
  }
  size_t UndoSteps() { return editor->GetActionHistory().UndoCount(); }
};

TEST_F(TransformToolsTest, ADragAddsAnUndoStepOnlyWhenSomeFrameMovedTheSelection) {
  SelectableObject* box = MakeBox("Box", Vector3(0, 1, 0));
  TranslateGizmo* g = StartMoving({box});
  EXPECT_EQ(tools->translateTool->state(), TransformTool::State::WaitForPart);
  // The X handle's box is centred ARM / 2 + 1 = 6 along x from the gizmo, which sits at the box's
  // (0, 1, 0).
  Grab(Vector3(6, 1, 0));
  Release();
  EXPECT_EQ(UndoSteps(), 0u) << "grabbed and let go without moving";

  Grab(Vector3(6, 1, 0));
  Drag(Vector2(30, 0));
  EXPECT_TRUE(tools->translateTool->transformed());
  // The opposite drag cancels the first, so the net move is zero. The undo step must come from the
  // tool remembering that a frame moved the selection, not from comparing start and end.
  Drag(Vector2(-30, 0));
  Release();
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f) << "back where it started";
  EXPECT_EQ(UndoSteps(), 1u) << "it moved in between";
  EXPECT_TRUE(g->IsActive());
}

TEST_F(TransformToolsTest, SelectingOtherObjectsDuringADragEndsItAndRecordsIt) {
  SelectableObject* a = MakeBox("A", Vector3(0, 1, 0));
  SelectableObject* b = MakeBox("B", Vector3(-8, 1, 0));
  TranslateGizmo* g = StartMoving({a});
  Grab(Vector3(6, 1, 0));
  Drag(Vector2(20, 0));
  const Vector3 moved = a->transform()->position();
  ASSERT_GT(moved.x, 0.1f);
  // The button is still held here. The old drag must be closed and recorded for a alone, and the
  // further mouse movement must touch neither object.
  editor->SelectSingle(b);
  Drag(Vector2(20, 0));
  EXPECT_EQ(tools->translateTool->state(), TransformTool::State::WaitForSelection);
  EXPECT_EQ(UndoSteps(), 1u);
  EXPECT_EQ(a->transform()->position(), moved) << "a stops following at once";
  EXPECT_EQ(b->transform()->position(), Vector3(-8, 1, 0));
  Release();
  Step(1);
  EXPECT_EQ(g->transform()->position(), Vector3(-8, 1, 0)) << "the gizmo goes to the new selection";
}

TEST_F(TransformToolsTest, WithShiftAndGridOneObjectsAtPointThreeAndTwoPointSixLandOnWholeNumbersThreeApart) {
  editor->SetGridSize(1.0f);
  SelectableObject* a = MakeBox("A", Vector3(0.3f, 1, 0));
  SelectableObject* b = MakeBox("B", Vector3(2.6f, 1, 0));
  StartMoving({a, b});
  Hold(KeyCode::LeftShift);
  // The pivot is midway between the objects, (0.3 + 2.6) / 2 = 1.45, and the X handle's centre is
  // 6 beyond it.
  Grab(Vector3(1.45f + 6, 1, 0));
  Drag(Vector2(40, 0), 2);
  Release();
  Let(KeyCode::LeftShift);
  const float xa = a->transform()->position().x, xb = b->transform()->position().x;
  EXPECT_FLOAT_EQ(xa, std::round(xa));
  EXPECT_FLOAT_EQ(xb, std::round(xb));
  // The objects start 2.3 apart. Rounding the starts gives 0 and 3, and whole grid steps then keep
  // them 3 apart. Rounding only after a raw move could give 2: a shift of 0.3 makes 0.6 and 2.9,
  // which round to 1 and 3.
  EXPECT_FLOAT_EQ(xb - xa, 3.0f);
  EXPECT_GE(xa, 1.0f) << "the drag moved them";
  EXPECT_EQ(UndoSteps(), 1u);
}

TEST_F(TransformToolsTest, RotatingTurnsAGroupAboutItsPivotAndOneObjectInPlace) {
  SelectableObject* a = MakeBox("A", Vector3(-3, 1, 0));
  SelectableObject* b = MakeBox("B", Vector3(3, 1, 0));
  SelectableObject* c = MakeBox("C", Vector3(0, 1, 6));
  editor->SetSelection(Selection({a, b, c}));
  tools->SwitchToRotateTool();
  Step(1);
  RotateGizmo* g = tools->rotateTool->gizmo.get();
  // The mean of the three positions: x is (-3 + 3 + 0) / 3 = 0 and z is (0 + 0 + 6) / 3 = 2.
  const Vector3 pivot(0, 1, 2);
  EXPECT_EQ(g->transform()->position(), pivot);
  Grab(pivot + Vector3(ARM, 0, 0));
  ASSERT_TRUE(g->HasSelectedPart());
  const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up());
  // Setting the rotation directly gives an exact angle that a pixel drag could not. The ring must
  // be held for the next frame to apply it, hence the assert above.
  g->accumulatedRotation = quarter;  // as the ring's drag would have turned it
  Step(1);
  for (SelectableObject* o : {a, b, c}) {
    SCOPED_TRACE(o->gameObject()->name());
    // Rebuilds each object's start, turns its offset from the pivot and adds the pivot back. For a
    // the offset (-3, 0, -2) becomes (-2, 0, 3), so it ends at (-2, 1, 5).
    const Vector3 expected = pivot + quarter * (Vector3(o == a ? -3.0f : o == b ? 3.0f : 0.0f, 1, o == c ? 6.0f : 0.0f) - pivot);
    EXPECT_NEAR(Vector3::Distance(o->transform()->position(), expected), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(o->transform()->rotation(), quarter), 0.0f, 0.01f);
  }
  EXPECT_NEAR(a->transform()->position().z, 5.0f, 1e-4f) << "(-3, 1, 0) turned a quarter about (0, 1, 2)";
  Release();
  EXPECT_EQ(UndoSteps(), 1u);
  Shortcut(KeyCode::Z);
  EXPECT_NEAR(Vector3::Distance(a->transform()->position(), Vector3(-3, 1, 0)), 0.0f, 1e-4f) << "undo puts positions back too";
  EXPECT_NEAR(Quaternion::Angle(a->transform()->rotation(), Quaternion::identity()), 0.0f, 0.01f);

  editor->SelectSingle(b);
  Step(1);
  // The undo put b back at x = 3, and with b alone selected the gizmo is centred there, so the
  // ring's grab box is ARM further along x.
  Grab(Vector3(3 + ARM, 1, 0));
  ASSERT_TRUE(g->HasSelectedPart());
  g->accumulatedRotation = quarter;
  Step(1);
  EXPECT_NEAR(Vector3::Distance(b->transform()->position(), Vector3(3, 1, 0)), 0.0f, 1e-4f) << "one object turns in place";
  Release();
}

TEST_F(TransformToolsTest, TheScaleGizmoFollowsTheOnlyObjectsRotationInEitherOrientation) {
  SelectableObject* box = MakeBox("Box", Vector3(0, 1, 0));
  const Quaternion turned = Quaternion::AngleAxis(30, Vector3::up());
  box->transform()->SetRotation(turned);
  editor->SelectSingle(box);
  ASSERT_EQ(tools->GetOrientation(), MeTools::Orientation::Global);
  tools->SwitchToScaleTool();
  Step(1);
  // The orientation is still Global here, yet the scale gizmo takes the object's 30 degree turn.
  EXPECT_NEAR(Quaternion::Angle(tools->scaleTool->gizmo->transform()->rotation(), turned), 0.0f, 0.01f);
  tools->SwitchToTranslateTool();
  Step(1);
  EXPECT_NEAR(Quaternion::Angle(tools->translateTool->gizmo->transform()->rotation(), Quaternion::identity()), 0.0f, 0.01f)
      << "the move gizmo stays global";
  tools->SetOrientation(MeTools::Orientation::WithSelection);
  Step(1);
  EXPECT_NEAR(Quaternion::Angle(tools->translateTool->gizmo->transform()->rotation(), turned), 0.0f, 0.01f);
}

TEST_F(TransformToolsTest, ScalingAddsTheSnappedChangeToEachLocalScale) {
  SelectableObject* box = MakeBox("Box", Vector3(0, 1, 0));
  // Starting from 2 tells adding from multiplying: adding a change d gives 2 + d, multiplying by 1
  // + d would give 2 + 2d. From a scale of 1 both would give the same result.
  box->transform()->SetLocalScale(Vector3(2, 2, 2));
  editor->SelectSingle(box);
  tools->SwitchToScaleTool();
  Step(1);
  ScaleGizmo* g = tools->scaleTool->gizmo.get();
  Grab(Vector3(6, 1, 0));
  ASSERT_TRUE(g->HasSelectedPart());
  EXPECT_EQ(g->deltaScale, Vector3::zero());
  Drag(Vector2(10, 0));
  const float expected = 1.0f * g->InputSensitivity() * 10.0f;
  EXPECT_NEAR(g->deltaScale.x, expected, 1e-4f);
  EXPECT_NEAR(box->transform()->localScale().x, 2.0f + expected, 1e-4f) << "added, not multiplied";
  EXPECT_FLOAT_EQ(box->transform()->localScale().y, 2.0f);
  Release();
  Shortcut(KeyCode::Z);
  EXPECT_EQ(box->transform()->localScale(), Vector3(2, 2, 2));
}

TEST_F(TransformToolsTest, TheFollowGroundHandleKeepsEachObjectsHeightAboveGroundAndCtrlPutsItOnTheGround) {
  for (const bool ctrl : {false, true}) {
    SCOPED_TRACE(ctrl);
    SelectableObject* box = MakeBox("Box", Vector3(0, 3, 0));
    TranslateGizmo* g = StartMoving({box});
    if (ctrl) Hold(KeyCode::LeftControl);
    // The gizmo's centre belongs to the follow-ground handle alone, as the axis boxes begin 1 unit
    // out.
    Grab(Vector3(0, 3, 0));
    ASSERT_TRUE(g->IsFollowingGround());
    PointAt(ScreenOf(Vector3(6, 0, 4)));
    const Vector3 p = box->transform()->position();
    EXPECT_NEAR(p.x, 6.0f, 0.1f);
    EXPECT_NEAR(p.z, 4.0f, 0.1f);
    // The box starts 3 above ground at height 0, so it keeps y = 3 over the new point, while ctrl
    // drops it to 0. The gizmo goes to the ground point in both cases, so without ctrl it sits 3
    // below the box.
    EXPECT_NEAR(p.y, ctrl ? 0.0f : 3.0f, 0.06f) << "3 above the ground it started over";
    EXPECT_NEAR(Vector3::Distance(g->transform()->position(), Vector3(6, 0, 4)), 0.0f, 0.1f) << "the gizmo is on the ground point";
    Release();
    if (ctrl) Let(KeyCode::LeftControl);
    EXPECT_FALSE(g->IsFollowingGround());
    // Returning to the neutral tool and removing the box lets the ctrl pass begin with a real tool
    // switch and a single object.
    tools->SwitchToNoopTool();
    Object::Destroy(box->gameObject());
    Step(1);
  }
}

}  // namespace
}  // namespace fp
