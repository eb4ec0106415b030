// The "MapEditor" scene document as the program loads it: the controller finds its flying camera
// and rubber band, the keys fly the camera and a band pulled over the scene shows, all through the
// window's input path.
#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "engine/ui/input_ui_source.h"
#include "app/window_app.h"
#include "core/game_content.h"
#include "editor/camera_base.h"
#include "editor/flying_camera.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/me_input.h"
#include "editor/orthographic_camera.h"
#include "editor/selection_rectangle.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Runs the "MapEditor" scene with the game's own registered components, loaded content and scene
// catalogue, where the other editor tests build a small scene by hand. SetUp registers and loads
// these before the test asks for the scene by name. The test then checks what the controller and
// its assistant have found, and drives the editor through InputSimulator, stepping a frame after
// each change so that the engine can see it.
class EditorSceneTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
    Canvas::SetScreenSize({1280, 720});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  void TearDown() override {
    // The event system was handed a pointer to uiInput, a member of this fixture, so it is
    // detached before the engine goes down. The Ref is null when the test stopped before line-up
    // of the source, hence the check.
    if (EventSystem* es = events.get()) es->SetInputSource(nullptr);
    EngineTest::TearDown();
  }
  Ref<EventSystem> events;
  InputUiSource uiInput;
};

TEST_F(EditorSceneTest, TheEditorSceneFliesItsCameraAndShowsTheBand) {
  ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
  Step(2);
  MapEditor* editor = MapEditor::instance.get();
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(MapEditor::IsAvailable());
  ASSERT_NE(editor->GetCamera(), nullptr);
  EXPECT_EQ(editor->GetCamera()->gameObject()->name(), "Flying Camera");
  EXPECT_NE(editor->GetCamera()->transform()->Find("Gizmo Camera"), nullptr);
  EXPECT_NE(editor->GetCamera()->transform()->Find("Preview Camera"), nullptr);
  ASSERT_NE(editor->GetSelectionRectangle(), nullptr);
  // The scene brings its own event system, so the current one is taken over here rather than a new
  // one made.
  events = EventSystem::current();
  ASSERT_NE(events.get(), nullptr);
  events->SetInputSource(&uiInput);
  EXPECT_EQ(editor->mapDisplayName, "Unnamed Level");
  MapEditorAssistant* assistant = MapEditorAssistant::instance.get();
  ASSERT_NE(assistant, nullptr);
  ASSERT_NE(assistant->lateAwake.get(), nullptr);
  EXPECT_EQ(assistant->lateAwake->name(), "Late Awake");
  EXPECT_EQ(assistant->eventSystem.get(), events.get());
  // A template the asset table does not hold resolves to the placeholder.
  GameObject* placeholder = GameObject::Create("Missing Prefab");
  assistant->missingPrefab = placeholder;
  PrefabAsset found;
  EXPECT_EQ(assistant->GetPrefab(AssetId{std::string("00000000-0000-0000-0000-00000000dead")}, found), placeholder);
  // The fallback comes back as the return value while found stays empty, which lets a caller tell
  // a placeholder from a real template.
  EXPECT_FALSE(found.HasValue());

  Transform* cam = editor->GetCamera()->transform();
  const Vector3 start = cam->position();
  InputSimulator::PressKey(KeyCode::W);
  Step(11);
  InputSimulator::ReleaseKey(KeyCode::W);
  Step(1);
  // 40 * 0.02 is 0.8 units a frame, so eleven frames give 8.8. The position is read after the
  // release frame, which must add nothing.
  EXPECT_NEAR((cam->position() - start).magnitude(), 40.0f * 0.02f * 11, 1e-3f) << "eleven frames with W down";

  InputSimulator::SetMousePosition(Vector2(500, 300));
  Step(1);
  // The pointer has rested a frame at (500, 300), so the band starts there; the pull to (700, 420)
  // is about 233 pixels long.
  InputSimulator::PressMouseButton(0);
  Step(1);
  InputSimulator::SetMousePosition(Vector2(700, 420));
  Step(2);
  EXPECT_TRUE(editor->GetSelectionRectangle()->IsVisible());
  InputSimulator::ReleaseMouseButton(0);
  Step(2);
  EXPECT_FALSE(editor->GetSelectionRectangle()->IsVisible());
}

}  // namespace
}  // namespace fp
