// The gizmos: handles keeping their size on screen, the move handle's drag, rings and discs,
// handles of a gizmo that cannot be used, and a drag let go over the interface.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/circle_renderer.h"
#include "editor/meo_capture_point.h"
#include "editor/scale_line_with_distance.h"
#include "editor/scale_with_distance.h"
#include "editor/transform_tool.h"
#include "engine/render/line_renderer.h"
#include "tools_fixture.h"

namespace fp {
namespace {

using test::ToolsTest;

// The signed distance of p from the plane of the test camera (at (0, 20, -40), looking at the origin).
float CameraDistance(const Vector3& p) {
  // The result is depth along the view direction, not the straight distance. For p = (0, 1, 0) the
  // offset is (0, -19, 40), the direction is (0, -20, 40) / 44.72, and the dot product gives 1980
  // / 44.72, about 44.27.
  const Vector3 cam(0, 20, -40);
  return Vector3::Dot(p - cam, (Vector3::zero() - cam).normalized());
}

TEST_F(ToolsTest, ScaleWithDistanceGivesTwiceTheWorldSizeAtTwiceTheDistance) {
  const Vector3 cam(0, 20, -40);
  // The far point lies on the same line from the camera as the near one, at twice the offset, so
  // its depth doubles exactly, from about 44.27 to 88.55.
  const Vector3 near = Vector3(0, 1, 0), far = cam + (near - cam) * 2.0f;
  float sizes[2] = {0, 0};
  int i = 0;
  for (const Vector3& p : {near, far}) {
    GameObject* go = GameObject::Create("Handle");
    go->transform()->SetPosition(p);
    go->transform()->SetLocalScale(Vector3(2, 2, 2));
    go->AddComponent<ScaleWithDistance>();
    Step(1);
    // The leading 2 is the scale the object had before the component took over. At the near point
    // this comes to 2 * 44.27 * 0.003 * 560 / 720, about 0.207.
    const float expected = 2.0f * CameraDistance(p) * 0.003f * 560.0f / 720.0f;
    EXPECT_NEAR(go->transform()->localScale().x, expected, 1e-4f);
    sizes[i++] = go->transform()->localScale().y;
  }
  EXPECT_NEAR(sizes[1] / sizes[0], 2.0f, 1e-4f);
}

TEST_F(ToolsTest, TheMoveHandleMovesByScreenDirectionTimesSensitivityTimesFortyTwiceAsFarWhenTwiceAsFar) {
  const Vector3 cam(0, 20, -40);
  for (const float factor : {1.0f, 2.0f}) {
    SCOPED_TRACE(factor);
    // A factor of 1 puts the box at (0, 1, 0), and a factor of 2 puts it twice as far away on the
    // same line of sight.
    const Vector3 p = cam + (Vector3(0, 1, 0) - cam) * factor;
    SelectableObject* box = MakeBox("Box", p);
    editor->SelectSingle(box);
    tools->SwitchToTranslateTool();
    Step(1);
    TranslateGizmo* g = tools->translateTool->gizmo.get();
    // The x handle is grabbed 6 units from the pivot in both passes, so the handle has to reach
    // that far at either distance.
    Grab(p + Vector3(6, 0, 0));
    auto* x = Part<TranslateGizmoPart>(g, "X");
    ASSERT_TRUE(x->IsSelected());
    // The stored direction runs from a point further along the axis back to the pivot, so an axis
    // pointing right on screen gives -1.
    EXPECT_NEAR(x->screenDirection.x, -1.0f, 1e-4f) << "x runs to the right on screen";
    EXPECT_NEAR(x->screenDirection.y, 0.0f, 1e-4f);
    Drag(Vector2(10, 0));  // ten pixels: a drag axis of (1, 0)
    const float sensitivity = CameraDistance(p) * 0.001f * 560.0f / 720.0f;
    EXPECT_NEAR(g->InputSensitivity(), sensitivity, 1e-5f);
    // At factor 1 the sensitivity is about 0.0344, and times 40 the box moves about 1.38 units; at
    // factor 2 both figures double. A drag to the right must give a positive move even though the
    // stored screen direction is -1.
    EXPECT_NEAR(box->transform()->position().x - p.x, 1.0f * sensitivity * 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(box->transform()->position().y, p.y);
    // The drag is ended, the tool left, the selection cleared and the box destroyed in turn, so
    // the second pass does not meet a leftover box or gizmo.
    Release();
    tools->SwitchToNoopTool();
    editor->SelectSingle(nullptr);
    Object::Destroy(box->gameObject());
    Step(1);
  }
}

TEST_F(ToolsTest, ARingTurnsByFiveDegreesTimesScreenDirectionDotDragAboutItsAxis) {
  SelectableObject* box = MakeBox("Box", Vector3(0, 1, 0));
  editor->SelectSingle(box);
  tools->SwitchToRotateTool();
  Step(1);
  RotateGizmo* g = tools->rotateTool->gizmo.get();
  Grab(Vector3(ARM, 1, 0));
  auto* ring = Part<RotateGizmoPart>(g, "Y");
  ASSERT_TRUE(ring->IsSelected());
  EXPECT_EQ(ring->worldAxis, Vector3(0, 1, 0));
  // At the ring's +x side its tangent r x axis is (0, 0, 1), away from the camera: on screen up
  // (and, in perspective, in towards the centre), so the direction from p + t to p points down.
  EXPECT_NEAR(ring->screenDirection.magnitude(), 1.0f, 1e-4f);
  EXPECT_LT(ring->screenDirection.y, -0.8f);
  EXPECT_GT(ring->screenDirection.x, 0.0f);
  Drag(Vector2(0, 20));  // a drag axis of (0, 2)
  // The drag has no x part, so only the direction's y counts. It lies between -1 and -0.8, which
  // makes the angle between -10 and -8 degrees.
  const float angle = 5.0f * Vector2::Dot(ring->screenDirection, Vector2(0, 2));
  // A negative angle about +y is written as its positive size about -y, which is the same turn.
  const Quaternion expected = Quaternion::AngleAxis(std::fabs(angle), Vector3(0, angle < 0 ? -1.0f : 1.0f, 0));
  EXPECT_NEAR(Quaternion::Angle(g->accumulatedRotation, expected), 0.0f, 0.05f);
  EXPECT_NEAR(Quaternion::Angle(g->transform()->rotation(), expected), 0.0f, 0.05f) << "the gizmo turns with it";
  // The accumulated turn, the gizmo and the box are compared with one expected rotation, so none
  // of them may lag behind or apply the turn twice.
  EXPECT_NEAR(Quaternion::Angle(box->transform()->rotation(), expected), 0.0f, 0.05f);
  Release();
}

TEST_F(ToolsTest, ALinesWidthIsOneScreenPixelAtItsDepthNeverUnderTheMinimum) {
  GameObject* go = GameObject::Create("Line");
  go->transform()->SetPosition(Vector3(0, 1, 0));
  auto* line = go->AddComponent<LineRenderer>();
  auto* scaler = go->AddComponent<ScaleLineWithDistance>();
  scaler->minWidth = 0.0f;
  scaler->multiplier = 3.0f;
  Step(1);
  const Vector3 s = camera->WorldToScreenPoint(Vector3(0, 1, 0));
  // One pixel's size in the world is found by moving one pixel up on screen at the same depth s.z
  // and measuring how far the world point moves.
  const float pixel = Vector3::Distance(camera->ScreenToWorldPoint(Vector3(s.x, s.y + 1, s.z)), Vector3(0, 1, 0));
  EXPECT_NEAR(line->widthMultiplier, 3.0f * pixel, 1e-4f);
  scaler->minWidth = 0.5f;
  Step(1);
  // The computed width is below 0.5 here, so the minimum takes over.
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.5f);
  scaler->maxWidth = 0.01f;
  scaler->minWidth = 0.0f;
  Step(1);
  // With the minimum back at zero, the same computed width is above 0.01 and is cut down to the
  // maximum.
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.01f);
}

TEST_F(ToolsTest, CirclePointsForSliceAnglesAndPointCounts) {
  struct Case {
    float slice;
    int points;
    size_t count;
    bool loop;
  };
  // The count is points * slice / 360: 64 * 90 / 360 = 16, and 9 * 180 / 360 = 4.5 gives 4. A
  // slice of 450 wraps to 90, and a negative one counts by its size.
  for (const Case& c : {Case{90, 64, 16, false}, Case{450, 64, 16, false}, Case{-90, 64, 16, false}, Case{360, 64, 64, true},
                        Case{180, 9, 4, false}}) {
    SCOPED_TRACE(c.slice);
    const std::vector<Vector3> pts = CircleRenderer::Points(c.points, 2.0f, c.slice);
    ASSERT_EQ(pts.size(), c.count);
    EXPECT_EQ(CircleRenderer::IsFullCircle(c.slice), c.loop);
    EXPECT_NEAR(pts[0].x, 2.0f, 1e-5f);
    // The step divides the circle by points - 1, not by the number of points kept. With 64 points
    // it is 360 / 63, about 5.71 degrees, so a 90 degree slice of 16 points ends near 85.7
    // degrees.
    const float step = (c.slice < 0 ? -1.0f : 1.0f) * 2.0f * 3.14159265f / static_cast<float>(c.points - 1);
    EXPECT_NEAR(pts[1].x, 2.0f * std::cos(step), 1e-5f);
    EXPECT_NEAR(pts[1].z, 2.0f * std::sin(step), 1e-5f);
  }
  EXPECT_EQ(CircleRenderer::Points(64, 1, 450), CircleRenderer::Points(64, 1, 90));
  const std::vector<Vector3> full = CircleRenderer::Points(64, 1, 360);
  EXPECT_NEAR(full.back().x, full.front().x, 1e-5f) << "a full circle's last point lies on its first";
  EXPECT_NEAR(full.back().z, full.front().z, 1e-5f);
  EXPECT_LT(CircleRenderer::Points(64, 1, -90)[1].z, 0.0f) << "a negative slice runs the other way";
}

TEST_F(ToolsTest, ACircleDrawsALineOrAFanAndRebuildsOnTheFrameAfterARadiusChange) {
  GameObject* go = GameObject::Create("Ring");
  auto* ring = go->AddComponent<CircleRenderer>();
  // The slice is set before the first frame, so the first build already uses it and gives the 16
  // points checked below.
  ring->sliceAngle = 90;
  Step(1);
  ASSERT_TRUE(ring->lineRenderer());
  EXPECT_TRUE(ring->lineRenderer()->enabled());
  EXPECT_FALSE(ring->lineRenderer()->loop);
  EXPECT_EQ(ring->lineRenderer()->positionCount(), 16);
  EXPECT_FALSE(ring->meshRenderer()->enabled());
  const int builds = ring->buildCount();
  ring->radius = 3.0f;
  // Changing the radius only leaves the circle due for a rebuild. The count rises on the next
  // frame, so several changes in one frame need not cost a build each.
  EXPECT_EQ(ring->buildCount(), builds);
  Step(1);
  EXPECT_EQ(ring->buildCount(), builds + 1);
  EXPECT_NEAR(ring->lineRenderer()->GetPosition(0).x, 3.0f, 1e-5f);
  Step(1);
  EXPECT_EQ(ring->buildCount(), builds + 1) << "unchanged settings build nothing";

  ring->isFilled = true;
  Step(1);
  EXPECT_TRUE(ring->meshRenderer()->enabled());
  EXPECT_FALSE(ring->lineRenderer()->enabled());
  EXPECT_EQ(ring->vertices().size(), 17u) << "the centre and the 16 points";
  EXPECT_EQ(ring->triangles().size(), 15u * 3u) << "an open sector: i = 1 to n - 1";
  // Each triangle is the centre, the next point and the present one, with index 0 for the centre.
  // This order decides which side of the fan faces out.
  EXPECT_EQ((std::vector<int>(ring->triangles().begin(), ring->triangles().begin() + 3)), (std::vector<int>{0, 2, 1}));
  ring->sliceAngle = 360;
  Step(1);
  EXPECT_EQ(ring->triangles().size(), 64u * 3u) << "a whole disc closes with i = n";
  // For the last point, i = 64, the next index would be 65, so it wraps to 1 and closes the gap.
  EXPECT_EQ((std::vector<int>(ring->triangles().end() - 3, ring->triangles().end())), (std::vector<int>{0, 1, 64}));
}

TEST_F(ToolsTest, APressOnAHandleThatCannotBeUsedSelectsNothingStartsNoBandAndShowsTheDisabledMaterial) {
  MeoCapturePoint* point = MeoCapturePoint::Create(assistant->lateAwake->transform());
  editor->SelectSingle(point->GetSelectableObject());
  tools->SwitchToRotateTool();
  Step(1);
  RotateGizmo* g = tools->rotateTool->gizmo.get();
  ASSERT_TRUE(g && g->IsActive());
  EXPECT_FALSE(g->IsInteractable()) << "a capture point refuses rotation";
  auto* ring = Part<RotateGizmoPart>(g, "Y");
  ASSERT_FALSE(ring->renderers().empty());
  // The refusal shows before any press: the ring already wears the disabled material one frame
  // after the tool is chosen.
  EXPECT_EQ(ring->renderers().front()->sharedMaterial(), ring->disabledMaterial);
  Grab(Vector3(ARM, 0, 0));
  EXPECT_FALSE(ring->IsSelected());
  EXPECT_FALSE(rectangle->IsStartSet()) << "the press went to the gizmo, not to a rubber band";
  // The drag is long enough to open a rubber band if the press had started one, so the checks
  // below would catch it.
  Drag(Vector2(80, 40), 2);
  Release();
  EXPECT_FALSE(rectangle->IsVisible());
  EXPECT_TRUE(editor->GetSelection().Contains(point->GetSelectableObject()));
  // A refused press must leave no empty step in the history.
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 0u);

  editor->SelectSingle(MakeBox("Box", Vector3(0, 1, 0)));
  Step(1);
  // The same gizmo object is asked again after only the selection has changed, so usability and
  // material must be worked out anew for each selection.
  EXPECT_TRUE(g->IsInteractable());
  EXPECT_EQ(ring->renderers().front()->sharedMaterial(), ring->initialMaterial());
}

TEST_F(ToolsTest, LettingGoOverTheInterfaceStillEndsTheDragAndRecordsIt) {
  SelectableObject* box = MakeBox("Box", Vector3(0, 1, 0));
  editor->SelectSingle(box);
  tools->SwitchToTranslateTool();
  Step(1);
  TranslateGizmo* g = tools->translateTool->gizmo.get();
  Grab(Vector3(6, 1, 0));
  ASSERT_TRUE(g->HasSelectedPart());
  auto* x = Part<TranslateGizmoPart>(g, "X");
  // The initial material is read while the handle is held, so it has to be remembered apart from
  // what the renderer shows at that moment.
  const std::shared_ptr<Material> initial = x->initialMaterial();
  ASSERT_TRUE(initial);
  EXPECT_EQ(x->renderers().front()->sharedMaterial(), x->selectionMaterial) << "a grabbed handle shows it";
  EXPECT_NE(x->selectionMaterial, initial);
  // The button is still down, so this jump of the pointer also moves the box; the position check
  // at the end relies on it.
  PointAt(Vector2(100, 300));  // over the side panel
  EXPECT_TRUE(events->IsPointerOverGameObject());
  EXPECT_TRUE(g->HasSelectedPart()) << "the drag goes on over the interface";
  Release();
  // If a release over the interface were ignored, the part would stay selected and the box would
  // go on following the mouse without a button held.
  EXPECT_FALSE(g->HasSelectedPart());
  EXPECT_EQ(x->renderers().front()->sharedMaterial(), initial);
  EXPECT_EQ(tools->translateTool->state(), TransformTool::State::WaitForSelection);
  EXPECT_EQ(editor->GetActionHistory().UndoCount(), 1u);
  EXPECT_NE(box->transform()->position(), Vector3(0, 1, 0));
}

}  // namespace
}  // namespace fp
