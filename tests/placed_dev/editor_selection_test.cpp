// The editor scene as content/ builds it: its object renderings react to the selection (a spawn
// point's ground square takes the selection colour and its plate faces the camera, the scenery
// camera shows its view line only while selected), a placed house is picked by its own box, and
// the minimap tab's direction buttons move the picture's camera while held.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/map_editor.h"
#include "editor/meo_prefab.h"
#include "editor/meo_scenery_camera.h"
#include "editor/meo_spawn_point.h"
#include "editor/color_lines_while_selected.h"
#include "editor/activated_while_selected.h"
#include "editor/ui/extended_button.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/minimap_settings_ui.h"
#include "engine/ui/event_system.h"
#include "frontend/minimap_camera.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/application.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class EditorSelectionTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Step(2);
    ASSERT_TRUE(MapEditor::IsAvailable());
  }
  // The rendering copy's object of that name below an editor object.
  static Transform* InRendering(MapEditorObject* o, const char* name) {
    for (Transform* t : o->gameObject()->GetComponentsInChildren<Transform>(true))
      if (t->gameObject()->name() == name) return t;
    return nullptr;
  }
};

TEST_F(EditorSelectionTest, ASpawnPointsSquareTakesTheSelectionColourAndItsPlateFacesTheCamera) {
  MeoSpawnPoint* point = MeoSpawnPoint::Create(nullptr);
  ASSERT_NE(point, nullptr);
  point->transform()->SetPosition(Vector3(20, 0, 30));
  Step(1);
  Transform* square = InRendering(point, "Ground Square");
  ASSERT_NE(square, nullptr) << "the rendering keeps the line";
  LineRenderer* line = square->gameObject()->GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);
  ASSERT_NE(point->gameObject()->GetComponentInChildren<ColorLinesWhileSelected>(true), nullptr)
      << "the rendering keeps the selection colouring";
  const Color white = Color::white();
  ASSERT_FALSE(line->colorGradient.colorKeys.empty());
  EXPECT_EQ(line->colorGradient.colorKeys[0].color, white);

  SelectableObject* s = point->GetSelectableObject();
  ASSERT_NE(s, nullptr);
  for (int round = 0; round < 2; ++round) {
    s->EnableOutline();
    ASSERT_EQ(line->colorGradient.colorKeys.size(), 1u);
    EXPECT_EQ(line->colorGradient.colorKeys[0].color, Color(1, 0.73f, 0, 1)) << round;
    s->DisableOutline();
    ASSERT_FALSE(line->colorGradient.colorKeys.empty());
    EXPECT_EQ(line->colorGradient.colorKeys[0].color, white) << round;
  }

  // The plate looks straight away from the editor's camera, wherever that is.
  Transform* plate = InRendering(point, "Plate");
  ASSERT_NE(plate, nullptr);
  Camera* camera = MapEditor::instance->GetCamera();
  ASSERT_NE(camera, nullptr);
  for (Vector3 at : {Vector3(0, 30, -40), Vector3(60, 5, 30)}) {
    camera->transform()->SetPosition(at);
    Step(1);
    const Vector3 away = (plate->position() - camera->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(plate->forward(), away), 1.0f, 1e-4f);
  }
}

TEST_F(EditorSelectionTest, TheSceneryCameraShowsItsViewLineOnlyWhileSelected) {
  MeoSceneryCamera* camera = MeoSceneryCamera::Create(nullptr);
  ASSERT_NE(camera, nullptr);
  Step(2);
  Transform* view = InRendering(camera, "View");
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->gameObject()->activeSelf()) << "unselected, the view line is hidden";
  SelectableObject* s = camera->GetSelectableObject();
  s->EnableOutline();
  EXPECT_TRUE(view->gameObject()->activeSelf());
  Step(2);
  EXPECT_NE(view->gameObject()->GetComponent<ActivatedWhileSelected>(), nullptr) << "it stays in the editor";
  s->DisableOutline();
  EXPECT_FALSE(view->gameObject()->activeSelf());
}

// The house's settings keep its box in the selection copy and add no mesh colliders; a crate,
// without settings, is stripped of its box.
TEST_F(EditorSelectionTest, APlacedHouseIsPickedByItsOwnBox) {
  const nlohmann::json table = nlohmann::json::parse(File::ReadAllText(Application::dataPath() + "/MapEditor/AssetTable.json"));
  std::string house, crate;
  for (const auto& e : table.at("entries")) {
    if (e.value("gameObject", "") == "Prop House") house = e.at("guid").get<std::string>();
    if (e.value("gameObject", "") == "Prop Crate") crate = e.at("guid").get<std::string>();
  }
  ASSERT_FALSE(house.empty());
  ASSERT_FALSE(crate.empty());
  struct Case {
    const std::string& guid;
    bool ownBox;
  };
  for (const Case c : {Case{house, true}, Case{crate, false}}) {
    MeoPrefab* placed = MeoPrefab::Create(c.guid, nullptr);
    ASSERT_NE(placed, nullptr);
    GameObject* copy = placed->GetSelectableObject()->container();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetComponentsInChildren<BoxCollider>(true).empty(), !c.ownBox) << c.guid;
    if (c.ownBox) EXPECT_TRUE(copy->GetComponentsInChildren<MeshCollider>(true).empty()) << "no mesh colliders added";
  }
}

// North held for half a second at 30 m/s: the camera goes 15 m north, and stops on release.
TEST_F(EditorSelectionTest, TheMinimapTabsDirectionButtonsMoveItsCameraWhileHeld) {
  MapEditorUI* ui = MapEditorUI::Instance();
  ASSERT_NE(ui, nullptr);
  ui->ShowOnlyLevelDetails<MinimapSettingsUI>();
  Step(1);
  MinimapSettingsUI* tab = FindObjectOfType<MinimapSettingsUI>(true);
  ASSERT_NE(tab, nullptr);
  ASSERT_TRUE(tab->IsVisible());
  for (const Ref<Button>& b : {tab->buttonN, tab->buttonE, tab->buttonS, tab->buttonW})
    EXPECT_NE(dynamic_cast<ExtendedButton*>(b.get()), nullptr) << "a direction button reports whether it is held";
  auto* north = dynamic_cast<ExtendedButton*>(tab->buttonN.get());
  ASSERT_NE(north, nullptr);
  ASSERT_NE(tab->minimapCamera.get(), nullptr);
  Transform* camera = tab->minimapCamera->transform();
  const Vector3 before = camera->position();
  PointerEventData press(EventSystem::current());
  north->OnPointerEnter(press);
  north->OnPointerDown(press);
  EXPECT_TRUE(north->IsPressed());
  Step(25, 0.02f);
  north->OnPointerUp(press);
  EXPECT_FALSE(north->IsPressed());
  Step(5, 0.02f);
  EXPECT_NEAR(camera->position().z - before.z, 15.0f, 1e-3f);
  EXPECT_NEAR(camera->position().x, before.x, 1e-4f);
}

}  // namespace
}  // namespace fp::test
