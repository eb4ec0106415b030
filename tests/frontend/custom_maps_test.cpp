// The custom maps browser on the built-in tile template: tile names and places, data loaded one
// tile per frame once a tile is on screen, the ".png" and ".json" side files and their fallbacks,
// and choosing a tile.
#include <gtest/gtest.h>

#include <fstream>

#include "core/game_content.h"
#include "core/manager_object.h"
#include "engine/io/file.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/instant_action_maps.h"
#include "frontend/menus/custom_maps_browser.h"
#include "frontend/menus/custom_map_entry.h"
#include "mods/mod_information.h"
#include "frontend/menu_fixture.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Builds a canvas with an inactive browser by hand, gives it the built-in tile template, a content
// panel and a "No Maps" panel, and then switches it on. The tests add tiles through
// AddCustomMapEntry with a map path and an optional mod, and read back the entry each tile
// carries. A tile's side files are read later, either as frames pass while the tile is on screen
// or at once when it is selected. Selecting a tile also hands its entry to the instant-action
// page, which is how a custom map reaches a match.
class CustomMapsTest : public test::MenuContentTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    UseMenuContent(false);
    ManagerObject::Create();
    Screen::SetResolution(1920, 1080, false);
    // The canvas gets the same size as the screen. The layout numbers checked below depend on it:
    // 1080 pixels of height give three rows.
    Canvas::SetScreenSize({1920, 1080});
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* go = GameObject::CreateWith<RectTransform>("Browser");
    go->transform()->SetParent(canvas->transform(), false);
    // The browser stays inactive until its template and panels are assigned, so the activation at
    // the end of SetUp already finds them in place.
    go->SetActive(false);
    browser = go->AddComponent<CustomMapsBrowser>();
    browser->customMapEntryPrefab = TemplateLibrary::Find("Custom Map Tile");
    GameObject* content = GameObject::CreateWith<RectTransform>("Content");
    content->transform()->SetParent(go->transform(), false);
    browser->contentPanel = static_cast<RectTransform*>(content->transform());
    noMaps = GameObject::CreateWith<RectTransform>("No Maps");
    noMaps->transform()->SetParent(go->transform(), false);
    browser->noMapsPanel = noMaps;
    go->SetActive(true);
  }
  void TearDown() override {
    EngineTest::TearDown();
  }
  // A map file (empty: the browser never opens it) with the given side files.
  std::string MapFile(const std::string& name, bool png, const std::string& json) {
    // The full path is returned because the browser uses it as the entry's sceneName. The side
    // files add their ending to the whole file name, so "both.dmld" gets "both.dmld.png", not
    // "both.png".
    const std::string path = dataDir() + "/" + name;
    std::ofstream(path) << "map";
    if (png) {
      // Four pixels wide, so a test can tell this picture from the 8 pixel wide mod icon.
      auto picture = Texture2D::Create(4, 2);
      std::vector<uint8_t> bytes = picture->EncodeToPNG();
      File::WriteAllBytes(path + ".png", bytes);
    }
    // Empty text writes no file at all, which keeps a missing .json apart from a broken one.
    if (!json.empty()) std::ofstream(path + ".json") << json;
    return path;
  }
  CustomMapsBrowser* browser = nullptr;
  GameObject* noMaps = nullptr;
};

TEST_F(CustomMapsTest, TilesAreNamedFromTheFileAndFillColumnsOfRows) {
  ASSERT_NE(browser->customMapEntryPrefab.get(), nullptr) << "the built-in tile template";
  browser->SetupCustomMapEntries();
  EXPECT_TRUE(noMaps->activeSelf()) << "no active mods in this edition: no maps";
  EXPECT_EQ(browser->rowsPerColumn, 3) << "1080 pixels high";
  std::vector<CustomMapEntry*> tiles;
  // These are only names, with no files behind them: placing and naming a tile needs nothing from
  // the disk.
  for (const char* file : {"my.map.dmld", "b.dmld", "c.dmld", "d.dmld"})
    tiles.push_back(browser->AddCustomMapEntry(dataDir() + "/" + file, nullptr));
  ASSERT_EQ(tiles.size(), 4u);
  for (CustomMapEntry* t : tiles) ASSERT_NE(t, nullptr);
  EXPECT_FALSE(noMaps->activeSelf());
  // The shown name loses the extension and the inner dot, while sceneName keeps the path
  // unchanged.
  EXPECT_EQ(tiles[0]->entry.name, "mymap");
  EXPECT_EQ(tiles[0]->entry.sceneName, dataDir() + "/my.map.dmld");
  EXPECT_TRUE(tiles[0]->entry.isCustomMap);
  EXPECT_FALSE(tiles[0]->entry.hasLoadedMetaData);
  EXPECT_EQ(tiles[0]->GetComponentInChildren<Text>(true)->text(), "mymap");
  EXPECT_EQ(CustomMapsBrowser::MapNameOf("plain"), "plain");
  auto place = [](CustomMapEntry* t) { return t->rectTransform->anchoredPosition(); };
  const float third = 1.0f / 3.0f;
  // A tile's vertical anchor is (row + 0.5) / 3. The third tile is in row 2, giving 2.5 / 3.
  // Columns are 360 wide, so tile centres lie at 180 and 540, and two columns make the content 720
  // wide.
  EXPECT_FLOAT_EQ(tiles[2]->rectTransform->anchorMin().y, third * 2.5f);
  EXPECT_EQ(place(tiles[2]), Vector2(180, 0));
  EXPECT_FLOAT_EQ(tiles[3]->rectTransform->anchorMin().y, third * 0.5f) << "the fourth tile starts column 1 at row 0";
  EXPECT_EQ(place(tiles[3]), Vector2(540, 0));
  EXPECT_FLOAT_EQ(browser->contentPanel->rect().width, 720.0f);

  // Set up again, the browser starts over.
  browser->SetupCustomMapEntries();
  // The children are counted after a frame, so the old tiles may go either at once or at the
  // frame's end.
  Step();
  EXPECT_EQ(browser->contentPanel->childCount(), 0);
  EXPECT_EQ(browser->column, 0);
  EXPECT_EQ(browser->row, 0);
}

TEST_F(CustomMapsTest, OnScreenTilesLoadOnePerFrameWithTheirSideFilesOrTheFallbacks) {
  auto mod = std::make_shared<ModInformation>();
  mod->hasLoadedContent = true;
  mod->hasIconImage = true;
  mod->iconTexture = Texture2D::Create(8, 8);
  CustomMapEntry* both = browser->AddCustomMapEntry(MapFile("both.dmld", true, R"({"suggestedBots": 12})"), mod.get());
  CustomMapEntry* bare = browser->AddCustomMapEntry(MapFile("bare.dmld", false, ""), mod.get());
  // This tile has no mod, so there is no icon to fall back on, and only its bot count is checked.
  CustomMapEntry* broken = browser->AddCustomMapEntry(MapFile("broken.dmld", false, "{ not json"), nullptr);
  Step();  // the tiles see themselves on screen and queue
  int loaded = 0;
  for (CustomMapEntry* t : {both, bare, broken}) {
    EXPECT_TRUE(t->queued);
    // A bool adds 0 or 1, so the sum is the number of tiles loaded so far.
    loaded += t->loaded;
  }
  EXPECT_LE(loaded, 1) << "at most one tile's data per frame";
  // Three more frames are enough for three tiles at one per frame, even if the first frame loaded
  // none.
  Step(3);
  for (CustomMapEntry* t : {both, bare, broken}) EXPECT_TRUE(t->loaded && t->entry.hasLoadedMetaData);

  EXPECT_TRUE(both->hasPreviewImage);
  EXPECT_EQ(both->entry.suggestedBots, 12);
  ASSERT_TRUE(both->entry.image);
  EXPECT_EQ(both->entry.image->texture->width(), 4) << "the .png beside the map";
  EXPECT_EQ(both->entry.image->pivot, Vector2(0, 0));

  EXPECT_FALSE(bare->hasPreviewImage);
  EXPECT_EQ(bare->entry.suggestedBots, 50) << "no .json keeps 50";
  ASSERT_TRUE(bare->entry.image);
  EXPECT_EQ(bare->entry.image->texture, mod->iconTexture) << "no .png shows the mod's icon";

  EXPECT_EQ(broken->entry.suggestedBots, 50) << "a broken .json is logged and changes nothing";
}

TEST_F(CustomMapsTest, ChoosingATilePutsItsMapIntoTheSetUpPagesCustomSlot) {
  GameObject* go = GameObject::Create("Set-up");
  auto* setUp = go->AddComponent<InstantActionMaps>();
  InstantActionMaps::MapEntry island;
  island.sceneName = "island";
  setUp->currentEntries = {island};
  CustomMapEntry* tile = browser->AddCustomMapEntry(MapFile("mine.dmld", false, R"({"suggestedBots": 30})"), nullptr);
  // No frame is stepped before this, so the bot count of 30 can only arrive if Select loads the
  // .json itself.
  tile->Select();
  EXPECT_TRUE(tile->loaded) << "its data is loaded first";
  // The list held only the island, so the custom map is appended at index 1.
  ASSERT_EQ(setUp->currentEntries.size(), 2u);
  EXPECT_EQ(setUp->currentEntries[1].sceneName, tile->entry.sceneName);
  EXPECT_EQ(setUp->currentEntries[1].suggestedBots, 30);
  EXPECT_TRUE(setUp->hasCustomEntry);
}

}  // namespace
}  // namespace fp
