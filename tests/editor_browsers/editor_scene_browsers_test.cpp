// The browsers in the editor scene as the program loads it, drawn offscreen: the interface root
// has them wired, the asset browser shows pictures of the table's templates and hands a chosen
// one to the place tool, and the material browser lists the level's materials with the texture
// browser opening over it from a picker.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/asset_table.h"
#include "editor/map_editor.h"
#include "editor/material_list.h"
#include "editor/me_tools.h"
#include "editor/meo_prefab.h"
#include "editor/meo_spawn_point.h"
#include "editor/place_tool.h"
#include "editor/selectable_object.h"
#include "editor/ui/asset_browser_ui.h"
#include "editor/ui/list_item_picture.h"
#include "editor/ui/list_view.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/material_browser_ui.h"
#include "editor/ui/texture_browser_ui.h"
#include "editor/ui/texture_slot.h"
#include "editor_browsers/browser_fixture.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

// Loads the real editor scene offscreen and drives its browsers through the interface root, so the
// wiring under test is the scene's own. SetUp swaps the editor's tools for a recorder, which lets
// a test see which objects a choice hands over; TearDown puts the scene's tools back while the
// recorder still exists. One test restores the real tools itself, to follow a choice into the
// place tool. Frames must run between opening a browser and reading its pictures, because they are
// rendered over time.
class EditorSceneBrowsersTest : public test::OffscreenWindowTest {
 protected:
  void SetUp() override {
    OffscreenWindowTest::SetUp();
    // A fatal failure or skip in the base SetUp returns from that function alone, so it has to be
    // checked before a scene is loaded.
    if (HasFatalFailure() || IsSkipped()) return;
    AssetTable::SetInstance(nullptr);
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Frames(2);
    root = MapEditorUI::Instance();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(MapEditor::instance.get(), nullptr);
    previousTools = MapEditor::instance->tools;
    MapEditor::instance->tools = &tools;
  }
  void TearDown() override {
    // The recorder is a member of this fixture and dies with it, so the editor must stop pointing
    // to it first. The instance can be null when the scene did not load.
    if (MapEditor* e = MapEditor::instance.get()) e->tools = previousTools;
    AssetTable::SetInstance(nullptr);
    OffscreenWindowTest::TearDown();
  }
  void Dump(const std::string& name) {
    // Writes nothing unless the environment variable names a directory, so ordinary runs leave no
    // files.
    if (const char* dir = std::getenv("FP_PREVIEW_DUMP")) ScreenCapture::WriteScreenshot(std::string(dir) + "/" + name + ".png");
  }

  MapEditorUI* root = nullptr;
  test::RecordingTools tools;
  IEditorTools* previousTools = nullptr;
};

TEST_F(EditorSceneBrowsersTest, TheAssetBrowserShowsTemplatePicturesAndPlacesTheChosenOne) {
  ASSERT_NE(root->assetBrowser, nullptr);
  ASSERT_NE(root->materialBrowser, nullptr);
  ASSERT_NE(root->textureBrowser, nullptr);
  AssetBrowserUI* browser = root->assetBrowser;
  EXPECT_FALSE(browser->IsVisible());
  root->ShowOnlyAssetBrowser();
  EXPECT_TRUE(browser->IsVisible());
  EXPECT_EQ(browser->GetFrame()->title(), "ASSETS");
  // The built-in templates' paths have three parts: they share the category with the empty name.
  ASSERT_FALSE(browser->categoryList().categories.empty());
  EXPECT_EQ(browser->categoryList().categories[0]->name, "");
  const size_t templates = AssetTable::GetAllPrefabs().size();
  EXPECT_EQ(browser->categoryList().categories[0]->entries.size(), templates);
  browser->categoryListView->Items()[0]->Press();
  // The frame budget grows with the number of templates: three give 2 * (3 + 5) + 4 = 20 frames.
  // The assertion that follows catches a budget that is too small.
  Frames(2 * static_cast<int>(templates + 5) + 4);
  ASSERT_TRUE(browser->renderJobs().empty());
  Dump("asset_browser");
  int pictures = 0;
  for (const auto& entry : browser->categoryList().categories[0]->entries) {
    auto* picture = dynamic_cast<RenderTexture*>(ListItemPicture::Of(entry->listItem.get())->texture.get());
    ASSERT_NE(picture, nullptr) << entry->name;
    // The scene's camera sets the background here, so the first pixel serves as the reference.
    // This relies on the template leaving that corner free.
    const Color32 corner = picture->ReadPixels().front();
    int drawn = 0;
    for (const Color32& p : picture->ReadPixels()) drawn += p != corner;
    // Integer division gives 16384 / 50 = 327, so at least 328 pixels must differ from the corner.
    EXPECT_GT(drawn, 128 * 128 / 50) << entry->name;
    ++pictures;
  }
  EXPECT_EQ(pictures, static_cast<int>(templates));

  // Choosing the crate hands a new placed template to the place tool and closes the browser.
  AssetBrowserUI::EntryPtr crate;
  for (const auto& e : browser->entriesByName())
    if (e->name == "Prop  Crate") crate = e;
  ASSERT_NE(crate, nullptr);
  Click(crate->listItem.get());
  ASSERT_EQ(tools.placed.size(), 1u);
  // The recorder keeps one vector per call: the first index picks the call, the second the object
  // within it.
  auto* prefab = tools.placed[0][0]->gameObject()->GetComponent<MeoPrefab>();
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->GetAssetId(), *crate->asset.id.guid);
  EXPECT_FALSE(browser->IsVisible());
}

TEST_F(EditorSceneBrowsersTest, WithTheScenesToolsAChosenEntryBecomesThePlaceToolsPreview) {
  // Takes out the recorder that SetUp installed, so the choice reaches the tools the scene came
  // with.
  MapEditor::instance->tools = previousTools;
  auto* meTools = dynamic_cast<MeTools*>(previousTools);
  ASSERT_NE(meTools, nullptr) << "the editor scene's tools";
  root->ShowOnlyAssetBrowser();
  AssetBrowserUI* browser = root->assetBrowser;
  Frames(2);
  AssetBrowserUI::EntryPtr spawn;
  for (const auto& e : browser->entriesByName())
    if (e->name == "Spawn  Point") spawn = e;
  ASSERT_NE(spawn, nullptr);
  Click(spawn->listItem.get());
  EXPECT_FALSE(browser->IsVisible());
  ASSERT_NE(meTools->placeTool.get(), nullptr);
  EXPECT_EQ(meTools->GetCurrent(), meTools->placeTool.get());
  const std::vector<MapEditorObject*> previews = meTools->placeTool->placeholder()->previews();
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_NE(dynamic_cast<MeoSpawnPoint*>(previews[0]), nullptr);
  EXPECT_TRUE(previews[0]->IsPreview());
  // Placing again hands a fresh object of the same kind.
  ASSERT_TRUE(browser->PlaceAgain());
  const std::vector<MapEditorObject*> again = meTools->placeTool->placeholder()->previews();
  ASSERT_EQ(again.size(), 1u);
  // The earlier pointer is compared by address alone and not followed, since placing again may
  // have replaced the object behind it.
  EXPECT_NE(again[0], previews[0]);
}

TEST_F(EditorSceneBrowsersTest, TheMaterialBrowserListsTheLevelsMaterialsAndItsPickerOpensTheTextureBrowser) {
  MaterialList* list = MapEditor::instance->materialList.get();
  ASSERT_NE(list, nullptr);
  // The checks below call front() on the list, which needs at least one material.
  if (list->materials.empty()) list->CreateDefaultMaterial();
  MaterialBrowserUI* browser = root->materialBrowser;
  root->ShowOnlyMaterialBrowser();
  Frames(2);
  ASSERT_TRUE(browser->IsVisible());
  ASSERT_EQ(browser->materials.size(), list->materials.size());
  EXPECT_EQ(browser->GetSelectedMaterial(), list->materials.front());
  EXPECT_TRUE(browser->buttonClose->gameObject()->activeInHierarchy());
  EXPECT_FALSE(browser->buttonSelect->gameObject()->activeInHierarchy());
  Click(browser->albedoPicker->button.get());
  TextureBrowserUI* textures = root->textureBrowser;
  ASSERT_TRUE(textures->IsVisible());
  EXPECT_TRUE(browser->IsVisible());
  Dump("texture_browser");
  // The extra item is "(none)", which stands for no texture and is not in the asset table.
  ASSERT_EQ(textures->items.size(), AssetTable::GetAllTextures().size() + 1);
  Button* sand = nullptr;
  // The path is optional, so it is compared with a filled optional; a texture without a path, such
  // as the one for "(none)", cannot match.
  for (auto& [item, texture] : textures->items)
    if (texture.path == std::optional<std::string>("Textures/Ground/Sand")) sand = item.get();
  ASSERT_NE(sand, nullptr);
  Click(sand);
  EXPECT_FALSE(textures->IsVisible());
  // The click went to the texture browser, so this shows the choice travelling back through the
  // picker to the selected material.
  EXPECT_EQ(browser->GetSelectedMaterial()->GetAlbedoAsset().path, std::optional<std::string>("Textures/Ground/Sand"));
  Dump("material_browser");
  Click(browser->buttonClose.get());
  EXPECT_FALSE(browser->IsVisible());
}

}  // namespace
}  // namespace fp
