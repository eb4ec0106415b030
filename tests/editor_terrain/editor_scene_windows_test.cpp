// The terrain sidebar, the neighbour editor and the level settings windows as the editor scene
// holds them: wired into the interface root and the level-details window, and working through
// their own controls.
#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/biome_container.h"
#include "editor/map_editor.h"
#include "editor/me_tools.h"
#include "editor/terrain_tool.h"
#include "editor/ui/atmosphere_ui.h"
#include "editor/ui/editor_settings_ui.h"
#include "editor/ui/help_ui.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/neighbours_ui.h"
#include "editor/ui/sanity_check_ui.h"
#include "editor/ui/skybox_ui.h"
#include "editor/ui/terrain_sidebar_ui.h"
#include "editor/ui/upload_ui.h"
#include "editor/ui/world_ui.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"
#include "world/time_of_day.h"
#include "world/water_level.h"

namespace fp::test {
namespace {

class EditorSceneWindowsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetResolution(1280, 720, false);
    Canvas::SetScreenSize({1280, 720});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    MapEditor::descriptorFilePath.clear();
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Step(2);
    root = MapEditorUI::Instance();
    ASSERT_NE(root, nullptr);
  }
  void TearDown() override {
    MapEditor::descriptorFilePath.clear();
    Screen::Reset();
    Canvas::SetScreenSize({1920, 1080});
    EngineTest::TearDown();
  }
  template <class T>
  T* Tab() {
    for (auto& tab : root->levelDetailsWindow->tabs)
      if (auto* t = dynamic_cast<T*>(tab.get())) return t;
    return nullptr;
  }
  MapEditorUI* root = nullptr;
};

TEST_F(EditorSceneWindowsTest, TheWindowsAreWiredAndTheLevelDetailsHoldTheTabs) {
  ASSERT_NE(root->terrainSidebar, nullptr);
  ASSERT_NE(root->editorSettingsWindow, nullptr);
  ASSERT_NE(root->helpWindow, nullptr);
  // The level-details window's tabs, in order: the eight settings tabs, then the upload window.
  const auto& tabs = root->levelDetailsWindow->tabs;
  ASSERT_EQ(tabs.size(), 9u);
  const std::vector<std::string> names = {"Level Info Tab", "World Tab", "Sky Tab", "Atmosphere Tab",
                                          "Minimap Tab", "Scenery Camera Tab", "Neighbours Tab", "Sanity Check Tab"};
  for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(tabs[i]->gameObject()->name(), names[i]);
  EXPECT_NE(dynamic_cast<NeighboursUI*>(tabs[6].get()), nullptr);
  EXPECT_NE(dynamic_cast<UploadUI*>(tabs[8].get()), nullptr);
  // The sanity rule's way to the neighbour tab.
  root->ShowOnlyLevelDetails<NeighboursUI>();
  ASSERT_NE(root->levelDetailsWindow->currentTab(), nullptr);
  EXPECT_NE(dynamic_cast<NeighboursUI*>(root->levelDetailsWindow->currentTab()), nullptr);
  root->ShowOnlyHelp();
  EXPECT_NE(root->helpWindow->label->text().find("MAP EDITOR"), std::string::npos);
  // A terrain tool shows the terrain sidebar, which starts on raising with the level's layers.
  root->OnToolChanged(MapEditorUI::ToolSidebar::Terrain);
  EXPECT_TRUE(root->terrainSidebar->gameObject()->activeSelf());
  ASSERT_NE(root->terrainSidebar->heightTool, nullptr);
  EXPECT_EQ(root->terrainSidebar->heightTool->operation, TerrainHeightBrush::Operation::Raise);
  EXPECT_EQ(root->terrainSidebar->listViewLayers->childCount(), root->terrainSidebar->LayerNames().size());
  // The editor's terrain tools work with the sidebar's brushes, and its toggles make them current.
  MeTools* tools = MeTools::Instance();
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(tools->terrainHeightTool);
  EXPECT_EQ(tools->terrainHeightTool->brush(), root->terrainSidebar->heightTool.get());
  EXPECT_EQ(tools->terrainAlphaTool->brush(), root->terrainSidebar->paintTool.get());
  EXPECT_EQ(tools->GetCurrentKind(), ToolKind::TerrainHeight);
  root->terrainSidebar->LayerClicked(0);
  if (!root->terrainSidebar->LayerNames().empty()) {
    EXPECT_EQ(tools->GetCurrentKind(), ToolKind::TerrainAlpha);
  }
}

TEST_F(EditorSceneWindowsTest, TypedValuesReachTheSceneThroughTheTabs) {
  // The empty editor scene has no level yet: its water is given here.
  BiomeContainer* biome = MapEditor::instance->editorTerrain->biomeContainer.get();
  ASSERT_NE(biome, nullptr);
  GameObject* waterObject = GameObject::Create("Water");
  waterObject->transform()->SetPosition(Vector3(0, 7, 0));
  WaterLevel* water = waterObject->AddComponent<WaterLevel>();
  biome->waterLevel = water;
  root->ShowOnlyLevelDetails<WorldUI>();
  WorldUI* world = Tab<WorldUI>();
  ASSERT_NE(world, nullptr);
  ASSERT_TRUE(world->IsVisible());
  EXPECT_FLOAT_EQ(world->waterLevel.GetValue(), 7.0f);
  world->waterLevelInput->onEndEdit.Invoke("500");
  EXPECT_FLOAT_EQ(water->transform()->position().y, 500.0f);  // beyond the slider's 100
  EXPECT_FLOAT_EQ(world->waterLevelSlider->value(), 100.0f);
  world->waterLevelInput->onEndEdit.Invoke("2000");
  EXPECT_FLOAT_EQ(water->transform()->position().y, 1000.0f);
  EXPECT_EQ(world->waterLevelInput->text(), "1000");

  // The sky tab shows a scene fog density above 0.05 as 1 and writes it back as 0.05.
  TimeOfDay* time = TimeOfDay::Instance();
  ASSERT_NE(time, nullptr);
  time->editorDayAtmosphere.fogDensity = 0.2f;
  root->ShowOnlyLevelDetails<SkyboxUI>();
  SkyboxUI* sky = Tab<SkyboxUI>();
  ASSERT_TRUE(sky->IsVisible());
  EXPECT_FLOAT_EQ(sky->dayFogDensitySlider->value(), 1.0f);
  root->HideAll();
  EXPECT_FLOAT_EQ(time->editorDayAtmosphere.fogDensity, 0.05f);

  // The atmosphere tab offers the ten presets.
  root->ShowOnlyLevelDetails<AtmosphereUI>();
  EXPECT_EQ(Tab<AtmosphereUI>()->gradingPresets->options().size(), 10u);
  EXPECT_EQ(Tab<AtmosphereUI>()->gradingPresets->options()[0].text, "Default");

  // The sanity tab lists what a new level still needs.
  root->ShowOnlyLevelDetails<SanityCheckUI>();
  SanityCheckUI* sanity = Tab<SanityCheckUI>();
  EXPECT_EQ(sanity->textProblemCounter->text(), "Please fix the following problems:");
  EXPECT_GT(sanity->listViewProblems->childCount(), 0);

  // An autosave interval of 0 minutes is taken as 0 seconds.
  root->ShowOnlyEditorSettings();
  root->editorSettingsWindow->autosaveIntervalInput->onEndEdit.Invoke("0");
  root->editorSettingsWindow->buttonOk->Press();
  EXPECT_FLOAT_EQ(MapEditor::instance->autosaveInterval, 0.0f);
  EXPECT_FALSE(root->editorSettingsWindow->IsVisible());
}

}  // namespace
}  // namespace fp::test
