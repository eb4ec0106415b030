// The toolbar in the editor scene: tool toggles that follow the current tool and switch to theirs,
// the place toggle that opens the asset browser and keeps the neutral tool, the LOCAL/GLOBAL
// orientation button, night, mute and the navigation display, and the exit question.
#include <gtest/gtest.h>

#include <string>

#include "ai/pathfinding_manager.h"
#include "editor/abstract_gizmo.h"
#include "editor/map_editor_assistant.h"
#include "editor/me_tools.h"
#include "editor/photo_tool.h"
#include "editor/place_tool.h"
#include "editor/terrain_tool.h"
#include "editor/transform_tool.h"
#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/tools_menu_ui.h"
#include "editor_scene_fixture.h"

namespace fp {
namespace {

class ToolbarTest : public test::EditorSceneTest {
 protected:
  void SetUp() override {
    EditorSceneTest::SetUp();
    bar = ui->toolsMenu;
    ASSERT_NE(bar, nullptr);
    tools = MeTools::Instance();
    ASSERT_NE(tools, nullptr);
    editor = MapEditor::instance.get();
  }
  void TearDown() override {
    AudioListenerUnmute();
    EditorSceneTest::TearDown();
  }
  void AudioListenerUnmute() {
    if (MapEditor* e = MapEditor::instance.get()) e->MuteAudio(false);
  }
  std::string OrientationLabel() const {
    return bar->buttonOrientation->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text();
  }
  // The tool toggles that are on, by field order.
  std::vector<Toggle*> ToolTogglesOn() const {
    std::vector<Toggle*> on;
    for (Toggle* t : {bar->toggleSelect.get(), bar->toggleTranslate.get(), bar->toggleRotate.get(), bar->toggleScale.get(),
                      bar->toggleTerrain.get(), bar->togglePlace.get(), bar->togglePhoto.get()})
      if (t->isOn()) on.push_back(t);
    return on;
  }

  ToolsMenuUI* bar = nullptr;
  MeTools* tools = nullptr;
  MapEditor* editor = nullptr;
};

TEST_F(ToolbarTest, ToolTogglesFollowTheCurrentToolAndSwitchToTheirs) {
  tools->SwitchToTranslateTool();
  EXPECT_EQ(ToolTogglesOn(), std::vector<Toggle*>{bar->toggleTranslate.get()});
  bar->toggleRotate->SetIsOn(true);
  EXPECT_TRUE(tools->IsCurrent<RotateTool>());
  EXPECT_EQ(ToolTogglesOn(), std::vector<Toggle*>{bar->toggleRotate.get()});
  bar->toggleScale->SetIsOn(true);
  EXPECT_TRUE(tools->IsCurrent<ScaleTool>());
  bar->toggleSelect->SetIsOn(true);
  EXPECT_TRUE(tools->IsCurrent<NoopTool>());

  // The terrain toggle starts the height brush; the paint brush chosen elsewhere keeps the
  // toggle on and is not switched away.
  bar->toggleTerrain->SetIsOn(true);
  EXPECT_TRUE(tools->IsCurrent<TerrainHeightTool>());
  tools->SwitchToTerrainAlphaTool();
  EXPECT_TRUE(tools->IsCurrent<TerrainAlphaTool>());
  EXPECT_EQ(ToolTogglesOn(), std::vector<Toggle*>{bar->toggleTerrain.get()});

  // Photo mode on switches to the photo tool; off does nothing.
  bar->togglePhoto->SetIsOn(true);
  EXPECT_TRUE(tools->IsCurrent<PhotoTool>());
  bar->SwitchToPhotoMode(false);
  EXPECT_TRUE(tools->IsCurrent<PhotoTool>());
  EXPECT_EQ(ToolTogglesOn(), std::vector<Toggle*>{bar->togglePhoto.get()});
}

TEST_F(ToolbarTest, ThePlaceToggleOpensTheAssetBrowserAndKeepsTheNeutralTool) {
  AssetBrowserUI* browser = ui->assetBrowser;
  ASSERT_NE(browser, nullptr);
  EXPECT_FALSE(browser->IsVisible());
  tools->SwitchToTranslateTool();
  bar->togglePlace->SetIsOn(true);
  EXPECT_TRUE(browser->IsVisible());
  EXPECT_TRUE(tools->IsCurrent<NoopTool>());
  EXPECT_FALSE(tools->IsCurrent<PlaceTool>());
}

TEST_F(ToolbarTest, TheOrientationButtonFlipsBetweenGlobalAndLocal) {
  EXPECT_EQ(OrientationLabel(), "GLOBAL");
  EXPECT_EQ(tools->GetOrientation(), MeTools::Orientation::Global);
  bar->buttonOrientation->Press();
  EXPECT_EQ(OrientationLabel(), "LOCAL");
  EXPECT_EQ(tools->GetOrientation(), MeTools::Orientation::WithSelection);
  bar->buttonOrientation->Press();
  EXPECT_EQ(OrientationLabel(), "GLOBAL");
  EXPECT_EQ(tools->GetOrientation(), MeTools::Orientation::Global);
}

TEST_F(ToolbarTest, NightMuteAndTheNavigationDisplay) {
  EXPECT_FALSE(bar->toggleNight->isOn());  // the match parameters are not night
  bar->toggleNight->SetIsOn(true);
  EXPECT_TRUE(editor->isNight);
  bar->toggleNight->SetIsOn(false);
  EXPECT_FALSE(editor->isNight);
  bar->toggleMute->SetIsOn(true);
  EXPECT_TRUE(editor->IsAudioMuted());
  bar->toggleMute->SetIsOn(false);
  EXPECT_FALSE(editor->IsAudioMuted());

  PathfindingManager* nav = MapEditorAssistant::instance->pathfindingManager.get();
  ASSERT_NE(nav, nullptr);
  bar->toggleNavMesh->SetIsOn(true);
  for (int i = 0; i < 600 && !nav->IsRenderingNavMesh(); ++i) Step(1);
  EXPECT_TRUE(nav->IsRenderingNavMesh()) << "shown once the scan ends";
  bar->toggleNavMesh->SetIsOn(false);
  EXPECT_FALSE(nav->IsRenderingNavMesh()) << "hidden at once";
  // Off before a new scan ends: nothing is shown.
  bar->toggleNavMesh->SetIsOn(true);
  bar->toggleNavMesh->SetIsOn(false);
  Step(300);
  EXPECT_FALSE(nav->IsRenderingNavMesh());
}

TEST_F(ToolbarTest, AnsweringNoToTheExitQuestionLeavesTheEditorOpen) {
  tools->SwitchToRotateTool();
  bar->buttonExit->Press();
  ASSERT_TRUE(MessageShown());
  EXPECT_EQ(MessageText(), "Are you sure? Any changes are lost.");
  EXPECT_EQ(MessageTitle(), "EXIT");
  Answer(Message().buttonNo.get());
  Step(5);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MapEditor");
  EXPECT_EQ(MapEditor::instance.get(), editor);
  EXPECT_TRUE(tools->IsCurrent<RotateTool>());
  EXPECT_FALSE(MessageShown());
}

}  // namespace
}  // namespace fp
