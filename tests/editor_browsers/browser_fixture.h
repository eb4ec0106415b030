#pragma once
// The asset browser in a small editor scene: the controller (with a place tool that records what
// it is given), the scene assistant with one-cube renderings of the built-in kinds, an asset
// table of five test templates, and the browser with its search field, its two lists and the
// preview camera. The browser starts hidden (framed on first use); Open shows it, which builds it
// the first time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game_content.h"
#include "editor/asset_table.h"
#include "editor/controller/editor_fixture.h"
#include "editor/editor_object_components.h"
#include "editor/map_editor_assistant.h"
#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/asset_preview_texture_renderer.h"
#include "editor/ui/list_item_picture.h"
#include "editor_browsers/list_fixture.h"
#include "engine/object/template_library.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace fp::test {

class RecordingTools : public IEditorTools {
 public:
  void SwitchToNoopTool() override {}
  bool IsSelectionChangeAllowed() const override { return true; }
  void SwitchToPlaceTool(const std::vector<SelectableObject*>& objects) override { placed.push_back(objects); }
  bool TryActivateGizmo(const Ray&) override { return false; }
  std::vector<std::vector<SelectableObject*>> placed;
};

// Five templates: two whose paths give "Crates", one "Deep", one "Rocks", one with a short path.
inline const char* const BROWSER_TABLE = R"({"entries":[
  {"path":"Game/Props/Crates/WoodenCrate","guid":"g-wooden","gameObject":"WoodenCrate"},
  {"path":"Game/Props/Rocks/Boulder_Big","guid":"g-boulder","gameObject":"Boulder_Big"},
  {"path":"Game/Props/Crates/Deep/AmmoCrate","guid":"g-ammo","gameObject":"AmmoCrate"},
  {"path":"Mod/Stuff/Misc/Crates/Barrel","guid":"g-barrel","gameObject":"Barrel"},
  {"path":"Loose/Lamp","guid":"g-lamp","gameObject":"Lamp"},
  {"path":"Textures/Mud","guid":"t-mud","texture":"textures/mud.png"}]})";

class BrowserTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    RegisterEditorObjectComponents();
    GameObject* go = GameObject::Create("Map Editor Assistant");
    go->SetActive(false);
    assistant = go->AddComponent<MapEditorAssistant>();
    assistant->lateAwake = GameObject::Create("Late Awake");
    assistant->missingPrefab = Cube("Missing Prefab", 1.0f, false);
    assistant->capturePointRenderingPrefab = Cube("Capture Point Rendering", 1.0f, false);
    assistant->spawnPointRenderingPrefab = Cube("Spawn Point Rendering", 1.0f, false);
    assistant->vehicleSpawnRenderingPrefab = Cube("Vehicle Spawn Rendering", 1.0f, false);
    assistant->turretSpawnRenderingPrefab = Cube("Turret Spawn Rendering", 1.0f, false);
    assistant->avoidanceBoxRenderingPrefab = Cube("Avoidance Box Rendering", 1.0f, false);
    assistant->sceneryCameraRenderingPrefab = Cube("Scenery Camera Rendering", 1.0f, false);
    go->SetActive(true);
    for (const char* name : {"WoodenCrate", "Boulder_Big", "AmmoCrate", "Barrel", "Lamp"}) Cube(name, 2.0f, true);
    AssetTable::SetInstance(std::make_unique<AssetTableInstance>(AssetTableData::Parse(BROWSER_TABLE), ReplacementTableData{}));
    editor->tools = &tools;
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e); });
    MakeBrowser();
  }
  void TearDown() override {
    Log::RemoveSink(logId);
    if (MapEditor* e = editor.get()) e->tools = nullptr;
    AssetTable::SetInstance(nullptr);
    EditorTest::TearDown();
  }

  // A template of the store: a cube `height` tall; listed in the library when `add`.
  GameObject* Cube(const std::string& name, float height, bool add) {
    GameObject* t = GameObject::Create(name, SceneManager::TemplateStore());
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(t->transform(), false);
    body->transform()->SetLocalScale(Vector3(1, height, 1));
    body->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::Primitive(PrimitiveType::Cube));
    body->AddComponent<MeshRenderer>();
    if (add) TemplateLibrary::Add(t);
    return t;
  }

  void MakeBrowser(bool withRenderer = true) {
    GameObject* canvasObject = GameObject::Find("Editor UI");
    GameObject* root = GameObject::CreateWith<RectTransform>("Asset Browser");
    root->SetActive(false);
    root->transform()->SetParent(canvasObject->transform(), false);
    browser = root->AddComponent<AssetBrowserUI>();
    GameObject* search = GameObject::CreateWith<RectTransform>("Search");
    search->transform()->SetParent(root->transform(), false);
    browser->searchInput = search->AddComponent<InputField>();
    browser->categoryListView =
        MakeList<ListView>(root, "Categories", ItemTemplate<Button>("Category Item", Vector2(200, 28), false), Vector2(200, 28));
    browser->assetListView =
        MakeList<ListView>(root, "Assets", ItemTemplate<Button>("Asset Item", Vector2(136, 160), true), Vector2(136, 160));
    if (withRenderer) {
      GameObject* cam = GameObject::Create("Preview Camera");
      Camera* c = cam->AddComponent<Camera>();
      c->orthographic = true;
      c->cullingMask = 1 << AssetPreviewTextureRenderer::PREVIEW_LAYER;
      c->clearFlags = CameraClearFlags::SolidColor;
      c->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1.0f);
      c->farClipPlane = 1000.0f;
      renderer = cam->AddComponent<AssetPreviewTextureRenderer>();
      renderer->camera = c;
      renderer->browser = browser.get();
      browser->previewRender = renderer.get();
    }
    // The window wakes with its fields set, as a scene document makes it.
    root->SetActive(true);
  }
  void Open() {
    browser->Show();
    Step(1);
  }

  // The labels of the entry items shown, in list order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (Button* b : browser->assetListView->Items())
      if (b->gameObject()->activeSelf()) out.push_back(UIExtensions::GetText(b));
    return out;
  }
  std::vector<std::string> Names(const std::vector<AssetBrowserUI::EntryPtr>& entries) const {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(e->name);
    return out;
  }
  AssetBrowserUI::EntryPtr Entry(const std::string& name) const {
    for (const auto& e : browser->entriesByName())
      if (e->name == name) return e;
    return nullptr;
  }
  bool Logged(LogLevel level, const std::string& text) const {
    for (const LogEntry& e : logs)
      if (e.level == level && e.message.find(text) != std::string::npos) return true;
    return false;
  }

  RecordingTools tools;
  Ref<MapEditorAssistant> assistant;
  Ref<AssetBrowserUI> browser;
  Ref<AssetPreviewTextureRenderer> renderer;
  std::vector<LogEntry> logs;
  int logId = 0;
};

}  // namespace fp::test
