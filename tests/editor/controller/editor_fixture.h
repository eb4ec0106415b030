#pragma once
// An editor scene for tests: the controller with its input sampler and flying camera, a ground
// slab on the terrain layer, a rubber band, a side panel of interface on the left of the screen,
// and a maker of selectable boxes. Input goes in as the window's does: InputSimulator events feed
// the engine's input, and the UI event system is fed from it by the window's own source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/input_ui_source.h"
#include "app/window_app.h"
#include "editor/editor_layers.h"
#include "editor/flying_camera.h"
#include "editor/map_editor.h"
#include "editor/me_input.h"
#include "editor/selectable_object.h"
#include "editor/selection_rectangle.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/engine_fixture.h"

namespace fp::test {

class EditorTest : public EngineTest {
 protected:
  static constexpr int W = 1280, H = 720;
  static constexpr float PANEL_WIDTH = 200.0f;  // the interface covers x < 200

  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(W, H, false);
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    SceneManager::SetBuildList({{"MapEditor", nullptr}});
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Step(1);
    events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    events->SetInputSource(&uiInput);

    GameObject* canvasObject = GameObject::CreateWith<RectTransform>("Editor UI");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<GraphicRaycaster>();
    GameObject* panelObject = GameObject::CreateWith<RectTransform>("Side Panel");
    auto* panel = static_cast<RectTransform*>(panelObject->transform());
    panel->SetParent(canvasObject->transform(), false);
    panel->SetAnchors(Vector2::zero(), Vector2::zero());
    panel->SetPivot(Vector2::zero());
    panel->SetSizeDelta(Vector2(PANEL_WIDTH, static_cast<float>(H)));
    panel->SetAnchoredPosition(Vector2::zero());
    panelObject->AddComponent<Image>();
    GameObject* band = GameObject::CreateWith<RectTransform>("Selection Rectangle");
    band->transform()->SetParent(canvasObject->transform(), false);
    rectangle = band->AddComponent<SelectionRectangle>();
    band->SetActive(false);
    Canvas::ForceUpdateCanvases();

    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(EditorLayers::TERRAIN);
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize(Vector3(1000, 1, 1000));

    GameObject* cam = GameObject::Create("Flying Camera");
    cam->transform()->SetPosition(Vector3(0, 20, -40));
    cam->transform()->LookAt(Vector3::zero());
    camera = cam->AddComponent<Camera>();
    flying = cam->AddComponent<FlyingCamera>();

    GameObject* editorObject = GameObject::Create("Map Editor");
    editorObject->SetActive(false);
    editor = editorObject->AddComponent<MapEditor>();
    editor->flyingCamera = flying.get();
    editorObject->SetActive(true);
    Step(1);
  }
  void TearDown() override {
    if (EventSystem* es = events.get()) es->SetInputSource(nullptr);
    EngineTest::TearDown();
  }

  // A 2 x 2 x 2 box standing on the ground at `p`, pickable through its selection copy.
  SelectableObject* MakeBox(const std::string& name, Vector3 p) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(p);
    GameObject* copy = GameObject::Create("Selectable object");
    copy->transform()->SetParent(go->transform(), false);
    copy->SetLayer(EditorLayers::SELECTABLE);
    copy->AddComponent<BoxCollider>()->SetSize(Vector3(2, 2, 2));
    auto* s = go->AddComponent<SelectableObject>();
    s->SetContainer(copy);
    return s;
  }

  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return Vector2(p.x, p.y);
  }
  void PointAt(Vector2 p) {
    InputSimulator::SetMousePosition(p);
    Step(1);
  }
  void Press(int button = 0) {
    InputSimulator::PressMouseButton(button);
    Step(1);
  }
  void Release(int button = 0) {
    InputSimulator::ReleaseMouseButton(button);
    Step(1);
  }
  void ClickAt(Vector2 p) {
    PointAt(p);
    Press();
    Release();
    Step(1);
  }
  void Hold(KeyCode k) {
    InputSimulator::PressKey(k);
    Step(1);
  }
  void Let(KeyCode k) {
    InputSimulator::ReleaseKey(k);
    Step(1);
  }
  // Ctrl and a letter, as a shortcut.
  void Shortcut(KeyCode k) {
    Hold(KeyCode::LeftControl);
    Hold(k);
    Let(k);
    Let(KeyCode::LeftControl);
  }
  void Tap(KeyCode k) {
    Hold(k);
    Let(k);
  }
  // Pulls a rubber band from `a` to `b` in `steps` moves, then lets go.
  void Band(Vector2 a, Vector2 b, int steps = 4) {
    PointAt(a);
    Press();
    for (int i = 1; i <= steps; ++i) PointAt(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release();
  }

  Ref<EventSystem> events;
  InputUiSource uiInput;
  Ref<SelectionRectangle> rectangle;
  Ref<Camera> camera;
  Ref<FlyingCamera> flying;
  Ref<MapEditor> editor;
};

}  // namespace fp::test
