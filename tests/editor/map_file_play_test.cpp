// A map file started as a match from the booted program: the small test level becomes a running
// point match in "MapEditor-GameScene"; a level whose teams cannot spawn or whose navigation
// cannot be built is refused with a message and the game is back in the main menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "ai/pathfinding_manager.h"
#include "core/game_manager.h"
#include "editor/map_descriptor.h"
#include "editor/utils_io.h"
#include "frontend/instant_action_maps.h"
#include "frontend/menus/custom_maps_browser.h"
#include "frontend/menus/custom_map_entry.h"
#include "mods/mod_manager.h"
#include "engine/nav/nav_world.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "modes/capture_point.h"
#include "modes/game_mode_base.h"
#include "support/menu_boot_fixture.h"

namespace fp {
namespace {

// Takes a map file from the main menu into a running match, or back to the menu when the level is
// refused. Two ways in are covered: the command line argument handed to GameManager, and a tile on
// the play page. Damaged derives a faulty file from the good level by one change, so each refusal
// has a single cause. After a start, frames are run until the wanted scene is reached, and only
// then are the log, the capture points and the game mode inspected.
const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

class MapFilePlayTest : public test::MenuBootTest {
 protected:
  // Starts the map file as the command line does and runs until the game is in `scene` (or a
  // frame limit); true when it got there.
  bool Play(const std::string& file, const char* scene) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return false;
    gm->HandleCommandLineArgument("-custommap", file);
    // 1200 frames of a sixtieth of a second bound the wait to 20 simulated seconds, so a start
    // that hangs ends as a failed test.
    for (int i = 0; i < 1200; ++i) {
      Engine::RunFrames(1, 1.0f / 60.0f);
      // A refused level is awaited in "MainMenu", where the run also begins, so the first six
      // frames are not trusted; otherwise the wait would end before loading had started. The game
      // scene can be current before its mode exists, hence the second condition there.
      if (i > 5 && InScene(scene) && (std::string(scene) != "MapEditor-GameScene" || GameModeBase::instance)) return true;
    }
    return false;
  }
  // The small level with a change, written to the data folder.
  std::string Damaged(const char* name, const std::function<void(MapDescriptorDataV1&)>& change) {
    // The record is copied out of the read result, so the change touches this copy and the fixture
    // file stays as it is.
    MapDescriptorDataV1 data = *MapDescriptor::ReadFile(LEVEL);
    change(data);
    const std::string file = dataDir() + "/" + name + ".dmld";
    // The stream is a temporary and closes with this statement, so the file is complete before
    // Play opens it. It lies directly in the data folder, outside the level folder, and is reached
    // by its full path.
    std::ofstream(file, std::ios::binary) << data.ToJsonText();
    return file;
  }
};

TEST_F(MapFilePlayTest, SmallLevelStartsAPointMatch) {
  ASSERT_TRUE(InScene("MainMenu"));
  LogCapture log;
  ASSERT_TRUE(Play(LEVEL, "MapEditor-GameScene"));
  EXPECT_TRUE(log.Contains("Load custom map: " + LEVEL));
  EXPECT_TRUE(log.Contains("No bundled graphcache found, scanning pathfinding"));
  EXPECT_EQ(FindObjectsOfType<CapturePoint>().size(), 5u);
  ASSERT_NE(PathfindingManager::instance.get(), nullptr);
  // The log showed that no ready graph was used, so these nodes come from scanning the level
  // during the start.
  EXPECT_TRUE(PathfindingManager::instance->HasNavigationNodes());
  EXPECT_EQ(GameModeBase::instance->gameObject()->name().find("Point Match"), 0u);
}

TEST_F(MapFilePlayTest, LevelThatCannotBePlayedIsRefusedAndTheMenuReturns) {
  NavWorld empty;
  // A navigation world without graphs still serialises to a well-formed blob. It passes decoding
  // and fails only later for lack of ground, unlike the "broken navigation" row, which fails in
  // decoding. The string must outlive the rows, since one lambda refers to it.
  const std::string noGraphs = UtilsIO::Base64Encode(empty.SerializeGraphs(false));
  struct Case {
    const char* name;
    std::function<void(MapDescriptorDataV1&)> change;
    const char* message;
  };
  // The red team depends on the spawn points of capture point 4 and the blue team on owning point
  // 0, so one change takes away a team's only place to spawn.
  const Case cases[] = {
      {"no red spawns", [](MapDescriptorDataV1& d) { d.capturePoints[4].spawnPoints.clear(); },
       "The map could not be built: The map has no spawn points for the red team"},
      {"no blue base", [](MapDescriptorDataV1& d) { d.capturePoints[0].owner = "Neutral"; },
       "The map could not be built: The map has no spawn points for the blue team"},
      {"broken navigation", [](MapDescriptorDataV1& d) { d.astarPath.data = "bm90IGEgZ3JhcGg="; },
       "The map could not be built: Unable to decompress or deserialize AstarPath data from descriptor."},
      {"navigation without ground", [&](MapDescriptorDataV1& d) { d.astarPath.data = noGraphs; },
       "The map's navigation could not be built (no walkable ground inside its play area); back to the menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Damaged(c.name, c.change);
    LogCapture log;
    ASSERT_TRUE(Play(file, "MainMenu"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    // No half-started match may stay behind; the next row starts from this same menu.
    EXPECT_EQ(GameModeBase::instance.get(), nullptr);
  }
}

TEST_F(MapFilePlayTest, PlayPageListsTheLevelFolderAndItsTilePlaysTheMap) {
  // Copying a file does not create missing folders, so the level folder has to exist first.
  std::filesystem::create_directories(MapDescriptor::DATA_PATH());
  const std::string mine = MapDescriptor::DATA_PATH() + "/Small Level.dmld";
  std::filesystem::copy_file(LEVEL, mine);
  std::ofstream(MapDescriptor::DATA_PATH() + "/Autosave #3.dmld") << "{}";  // autosaves are no maps
  ASSERT_NE(ModManager::instance.get(), nullptr);
  // The files were added after the program had booted, so the reload comes before the browser
  // builds its tiles.
  ASSERT_TRUE(ModManager::instance->ReloadMods());
  InstantActionMaps* page = InstantActionMaps::instance.get();
  ASSERT_NE(page, nullptr);
  CustomMapsBrowser* browser = page->customMapsBrowser.get();
  ASSERT_NE(browser, nullptr);
  browser->SetupCustomMapEntries();
  std::vector<CustomMapEntry*> tiles = browser->GetComponentsInChildren<CustomMapEntry>(true);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_EQ(tiles[0]->entry.name, "Small Level");
  // For a map file, sceneName carries the file's path and not the name of a scene; the match
  // itself still runs in "MapEditor-GameScene".
  EXPECT_EQ(tiles[0]->entry.sceneName, mine);
  // Selecting the tile is what marks the page as having a custom entry, so it must come before
  // StartGame.
  tiles[0]->Select();
  ASSERT_TRUE(page->hasCustomEntry);
  LogCapture log;
  ASSERT_TRUE(page->StartGame());
  // The same frame limit as in Play, but no minimum number of frames: the awaited scene is not the
  // one the run begins in.
  for (int i = 0; i < 1200 && !(InScene("MapEditor-GameScene") && GameModeBase::instance); ++i) Engine::RunFrames(1, 1.0f / 60.0f);
  ASSERT_TRUE(InScene("MapEditor-GameScene"));
  EXPECT_TRUE(log.Contains("Loading map descriptor: " + mine));
  EXPECT_EQ(FindObjectsOfType<CapturePoint>().size(), 5u);
}

}  // namespace
}  // namespace fp
