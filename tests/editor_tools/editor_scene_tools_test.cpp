// The tools and gizmos as the "MapEditor" scene document gives them: the manager, the gizmo
// templates with their handles on the gizmo-part layer, handles a ray from the camera finds, and
// the photo tool's overlay.
#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/circle_renderer.h"
#include "editor/me_tools.h"
#include "editor/meo_capture_point.h"
#include "editor/photo_tool.h"
#include "editor/selectable_gizmo_part.h"
#include "editor/selectable_object.h"
#include "editor/transform_gizmo.h"
#include "editor/transform_gizmo_part.h"
#include "editor/transform_tool.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Loads the real "MapEditor" scene through the game's content and scene catalogue, then checks the
// objects it yields rather than ones built by hand. SetUp must register the components and load
// the content before the scene is loaded, and then runs two frames so the scene's objects can
// start. One test walks the transform tools and the photo tool through the tool manager, while the
// other creates a capture point and measures its circles.
class EditorSceneToolsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The screen and the canvas get the same size, so screen points from the camera and interface
    // positions share one scale.
    Screen::SetResolution(1280, 720, false);
    Canvas::SetScreenSize({1280, 720});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    // A failed assertion here makes GoogleTest skip the test body, so the tests can rely on the
    // scene being present.
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Step(2);
  }
};

TEST_F(EditorSceneToolsTest, TheSceneGivesEveryToolAndGizmoWithHandlesTheCameraRayFinds) {
  MeTools* tools = MeTools::Instance();
  ASSERT_NE(tools, nullptr);
  MapEditor* editor = MapEditor::instance.get();
  ASSERT_NE(editor, nullptr);
  // The cast turns the manager into the interface pointer the editor stores, so the comparison is
  // between two pointers of the same type.
  EXPECT_EQ(editor->tools, static_cast<IEditorTools*>(tools));
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::Noop);
  ASSERT_TRUE(tools->photoTool);

  Camera* cam = editor->GetCamera();
  ASSERT_NE(cam, nullptr);
  GameObject* box = GameObject::Create("Box");
  // Placing the box 80 units along the camera's forward direction puts it in the middle of the
  // view wherever the scene has its camera, so its gizmo handles can be hit by a screen ray.
  box->transform()->SetPosition(cam->transform()->position() + cam->transform()->forward() * 80.0f);
  editor->SelectSingle(box->AddComponent<SelectableObject>());

  struct Case {
    ToolKind kind;
    size_t parts;
  };
  for (const Case& c : {Case{ToolKind::Translate, 4}, Case{ToolKind::Rotate, 3}, Case{ToolKind::Scale, 3}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    tools->SwitchTo(c.kind);
    Step(2);
    auto* tool = dynamic_cast<TransformTool*>(tools->GetCurrent());
    ASSERT_NE(tool, nullptr);
    TransformGizmo* g = tool->GetGizmo();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->IsActive());
    EXPECT_EQ(g->transform()->parent(), tool->transform());
    EXPECT_EQ(g->transform()->position(), box->transform()->position());
    EXPECT_EQ(g->gameObject()->layer(), Layers::GIZMO_PART);
    ASSERT_EQ(g->parts().size(), c.parts);
    // Rings are left out because the check needs a first part with a "Shaft" child.
    if (c.kind != ToolKind::Rotate) {
      auto* x = dynamic_cast<TransformGizmoPart*>(g->parts().front());
      ASSERT_NE(x, nullptr);
      const Vector3 head = x->transform()->Find("Shaft")->position();  // mid-handle
      EXPECT_GT(Vector3::Distance(head, g->transform()->position()), 1.0f) << "the handles are sized for the view";
      // The handle's middle is projected to the screen and turned back into a ray. The ray must
      // return this very part, which fails if its collider is missing, wrongly sized or hidden
      // behind another handle.
      EXPECT_EQ(SelectableGizmoPart::RayCast(cam->ScreenPointToRay(cam->WorldToScreenPoint(head))), x);
    }
  }
  tools->SwitchToPhotoTool();
  Step(1);
  PhotoTool* photo = tools->photoTool.get();
  ASSERT_TRUE(photo->hintText());
  EXPECT_TRUE(photo->edgeCanvas->activeSelf());
  // The descriptor path is static and belongs to the editor, not to this test, so the expected
  // hint is chosen from its present state.
  EXPECT_EQ(photo->hintText()->text(), MapEditor::HasDescriptorFilePath() ? "PRESS SPACE TO TAKE PHOTO" : "PLEASE SAVE YOUR MAP BEFORE TAKING PHOTO");
  tools->SwitchToNoopTool();
  EXPECT_FALSE(photo->edgeCanvas->activeSelf());
}

TEST_F(EditorSceneToolsTest, ACapturePointDrawsItsRangeCirclesAsLoopedLinesOfTheirRadius) {
  MeoCapturePoint* point = MeoCapturePoint::Create(nullptr);
  ASSERT_NE(point, nullptr);
  Step(2);
  std::vector<CircleRenderer*> circles = point->gameObject()->GetComponentsInChildren<CircleRenderer>();
  ASSERT_EQ(circles.size(), 4u) << "protection, capture, floor and ceiling";
  for (CircleRenderer* c : circles) {
    SCOPED_TRACE(c->gameObject()->name());
    ASSERT_TRUE(c->lineRenderer());
    EXPECT_TRUE(c->lineRenderer()->enabled());
    EXPECT_TRUE(c->lineRenderer()->loop);
    EXPECT_EQ(c->lineRenderer()->positionCount(), 64);
    // The circles are told apart by object name, so the test does not depend on the order in which
    // the children are found.
    const float radius = c->gameObject()->name() == "Protection Circle" ? 15.0f : 10.0f;
    // The drawn range is scale times radius: either factor may change as long as the product stays
    // 15 or 10.
    EXPECT_FLOAT_EQ(c->transform()->localScale().x * c->radius, radius) << "the range drawn";
  }
}

}  // namespace
}  // namespace fp
