// The game's command-line switches as the game manager reads them at its start, the content-mod
// test mode, the cache-generation switch and the manager's debug keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ai/pathfinding_manager.h"
#include "engine/imgui/debug_gui.h"
#include "engine/input/input.h"
#include "engine/runtime/application.h"
#include "match_fixture.h"
#include "mods/mod_information.h"
#include "scripting/ingame_debug_gizmos.h"
#include "support/engine_zip_writer.h"

namespace fp::test {
namespace {

class CommandLineTest : public MatchTest {
 protected:
  void TearDown() override {
    // The process arguments outlive the test: later tests must not see these switches.
    Application::Init({"flagpoint", "--data-dir", dataDir()});
    MatchTest::TearDown();
  }
  // Starts the manager with these arguments after the program's own path.
  void StartWith(std::vector<std::string> args) {
    args.insert(args.begin(), "/usr/bin/flagpoint");
    args.insert(args.end(), {"--data-dir", dataDir()});
    ASSERT_EQ(Application::Init(args), "");
    Step(1);
  }
  // A content bundle with one rifle entry, in a folder of its own (the mod is named after it).
  std::string Bundle(const std::string& folder) {
    std::filesystem::create_directories(dataDir() + "/" + folder);
    const std::string path = dataDir() + "/" + folder + "/" + folder + ".dmc";
    const std::string gun = folder + " gun";
    WriteZip(path, {{"manifest.json", "{\"root\": \"" + folder + " root\"}"},
                    {"root.json", "{\"name\": \"" + folder + " root\", \"components\": [{\"type\": \"WeaponContentMod\", "
                                  "\"fields\": {\"weaponEntries\": [{\"name\": \"" + gun + "\", \"prefab\": \"" + gun + "\"}]}}]}"},
                    {"gun.json", "{\"name\": \"" + gun + "\", \"components\": [{\"type\": \"Weapon\", \"fields\": "
                                 "{\"thirdPersonTransform\": \"/Body\"}}], \"children\": [{\"name\": \"Body\"}]}"}});
    return path;
  }
};

TEST_F(CommandLineTest, ArgumentsSplitIntoLowerCaseSwitchAndValue) {
  struct Case {
    const char* argument;
    const char* switchName;
    const char* value;
  };
  const Case cases[] = {
      {"-MAP island", "-map", "island"},
      // The value keeps its blanks as they are (a path may hold two in a row), not those at its end.
      {"-CustomMap   My  Level ", "-custommap", "My  Level"},
      {"-testcontentmod /tmp/a  b/c.bundle", "-testcontentmod", "/tmp/a  b/c.bundle"},
      {"-custommap", "-custommap", ""},
      {"/usr/bin/flagpoint", "/usr/bin/flagpoint", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    auto [name, value] = GameManager::SplitCommandLineArgument(c.argument);
    EXPECT_EQ(name, c.switchName) << c.argument;
    EXPECT_EQ(value, c.value) << c.argument;
  }
}

TEST_F(CommandLineTest, MapSwitchInCapitalsStartsTheBuiltInMapAndLaterSwitchesStillApply) {
  LogCapture log;
  StartWith({"-MAP map", "--frames", "10", "-NoContentMods", "-modstagingpath /srv/My Mods", "-bogus x"});
  EXPECT_TRUE(log.Contains("Load map: map"));
  EXPECT_EQ(manager->session.lastMapEntry.sceneName, "map");
  EXPECT_FALSE(manager->session.lastMapEntry.isCustomMap);
  EXPECT_EQ(manager->session.gameModeParameters.actorCount, 50);
  EXPECT_TRUE(ModManager::instance->noContentMods);
  EXPECT_FALSE(ModManager::instance->noWorkshopMods);
  EXPECT_EQ(ModManager::instance->modStagingPathOverride, "/srv/My Mods");
  Step(6);
  ASSERT_TRUE(SceneManager::GetActiveScene());
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "map");
  EXPECT_TRUE(manager->ingame);
}

TEST_F(CommandLineTest, CustomAndEditorMapSwitchesMakeTheirEntries) {
  struct Case {
    const char* switchName;
    const char* value;
    const char* name;
    const char* scene;
    bool custom;
  };
  const Case cases[] = {
      {"-custommap", "", "Map", "", true},  // alone: a custom map with an empty scene name
      {"-custommap", "levels/Hill Fort", "Map", "levels/Hill Fort", true},
      {"-editmap", "maps/My Base.map", "My Base in MAP EDITOR", "maps/My Base.map", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.switchName) + " " + c.value);
    LogCapture log;
    manager->HandleCommandLineArgument(c.switchName, c.value);
    EXPECT_TRUE(log.Contains(std::string("Load custom map: ") + c.value));
    EXPECT_EQ(manager->session.lastMapEntry.name, c.name);
    EXPECT_EQ(manager->session.lastMapEntry.sceneName, c.scene);
    EXPECT_EQ(manager->session.lastMapEntry.isCustomMap, c.custom);
  }
  EXPECT_EQ(manager->session.lastMapEntry.mapEditorMode, 0);
}

TEST_F(CommandLineTest, TestSessionReadsReloadableJsonOfTheStagingFolder) {
  // The switch's value is not used: the file is "reloadable.json" in the mod staging folder.
  LogCapture log;
  const std::string file = ModManager::ModStagingPath() + "/reloadable.json";
  manager->HandleCommandLineArgument("-testsession", "anything");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Parse reloadable.json file at " + file));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No test session description file found."));
  std::filesystem::create_directories(ModManager::ModStagingPath());
  std::ofstream(file) << "{}";
  manager->HandleCommandLineArgument("-testsessionid", "anything");
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading reloadable.json file"));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "text assets: 0"));
}

TEST_F(CommandLineTest, TwoTestBundlesClearModContentOnceAndAddBoth) {
  auto old = std::make_shared<ModInformation>();
  old->title = "Installed";
  ModManager::loadedMods.push_back(old);
  auto oldGun = std::make_shared<WeaponManager::WeaponEntry>();
  oldGun->name = "installed gun";
  WeaponManager::allWeapons.push_back(oldGun);
  ModManager::weaponEntrySourceMods[oldGun.get()] = old.get();
  auto rifle = std::make_shared<WeaponManager::WeaponEntry>();
  rifle->name = "rifle";
  WeaponManager::allWeapons.push_back(rifle);

  LogCapture log;
  const std::string first = Bundle("first"), second = Bundle("second");
  StartWith({"-testcontentmod " + first, "-TestContentMod " + second});
  EXPECT_TRUE(manager->testContentModMode);
  EXPECT_TRUE(GameManager::IsTestingContentMod());
  EXPECT_TRUE(ModManager::instance->noContentMods);
  ASSERT_EQ(ModManager::loadedMods.size(), 2u);
  EXPECT_EQ(ModManager::loadedMods[0]->title, "first");
  EXPECT_EQ(ModManager::loadedMods[1]->title, "second");
  // The installed mod's gun is gone; each bundle's gun is in the catalogue and the equipment.
  ASSERT_EQ(WeaponManager::allWeapons.size(), 3u);
  EXPECT_EQ(WeaponManager::allWeapons[0], rifle);
  EXPECT_EQ(WeaponManager::allWeapons[1]->name, "first gun");
  EXPECT_EQ(WeaponManager::allWeapons[2]->name, "second gun");
  EXPECT_EQ(ModManager::GetWeaponEntrySourceMod(WeaponManager::allWeapons[2].get()), ModManager::loadedMods[1].get());
  EXPECT_TRUE(manager->session.teamInfo.team[1].IsWeaponEntryAvailable(rifle));
  EXPECT_TRUE(manager->session.teamInfo.team[1].IsWeaponEntryAvailable(WeaponManager::allWeapons[1]));
  EXPECT_TRUE(log.Contains("Loaded content mod: " + first + ", memory usage: "));
  EXPECT_TRUE(log.Contains("Loaded content mod: " + second + ", memory usage: "));
  EXPECT_TRUE(log.Contains("Load mod team info: second"));
  // The test mode's matches start with no AI actors.
  manager->ResetGameModeParameters();
  EXPECT_EQ(manager->session.gameModeParameters.actorCount, 0);
}

// A test bundle that is not there or not a readable file is reported; the start goes on.
TEST_F(CommandLineTest, UnusableTestBundleIsReportedAndTheStartGoesOn) {
  LogCapture log;
  {
    std::ofstream noise(dataDir() + "/noise.bundle", std::ios::binary);
    for (int i = 0; i < 4096; ++i) noise.put(static_cast<char>((i * 2654435761u) >> 13));
  }
  StartWith({"-testcontentmod " + dataDir() + "/missing.bundle", "-testcontentmod " + dataDir(),
             "-testcontentmod " + dataDir() + "/noise.bundle", "-testcontentmod " + dataDir() + "/two  blanks.bundle",
             "-map map"});
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing.bundle does not exist"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, dataDir() + " is not a file"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not load content mod at " + dataDir() + "/noise.bundle, details: "));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read as a zip archive"));
  // The path is reported as it was given, its two blanks kept.
  EXPECT_TRUE(log.Contains(LogLevel::Error, dataDir() + "/two  blanks.bundle does not exist"));
  EXPECT_FALSE(log.Contains("Loaded content mod"));
  EXPECT_TRUE(ModManager::loadedMods.empty());
  EXPECT_TRUE(manager->testContentModMode);
  EXPECT_EQ(manager->session.lastMapEntry.sceneName, "map");
}

TEST_F(CommandLineTest, CacheGenerationSwitchSetsTheModeAndItsTwoFiles) {
  LogCapture log;
  StartWith({"-generatenavcache out/level.bytes"});
  EXPECT_TRUE(log.Contains("Generate cache mode enabled"));
  EXPECT_TRUE(manager->generateNavCache);
  EXPECT_EQ(manager->navCacheWritebackPath, "out/level.bytes");
  EXPECT_EQ(PathfindingManager::CoverPointListPath(manager->navCacheWritebackPath), "out/level_coverpoints.bytes");
  EXPECT_TRUE(ModManager::instance->noContentMods);
  // A menu (a non-gameplay scene other than the loading screen) ends the mode.
  SceneManager::LoadScene("Menu");
  Step(2);
  EXPECT_FALSE(manager->generateNavCache);
}

TEST_F(CommandLineTest, DebugKeysToggleTheHudAndTheFrameRateMeter) {
  Step(1);
  InputSimulator::PressKey(KeyCode::Home);
  Step(1);
  EXPECT_FALSE(manager->hudEnabled);
  InputSimulator::ReleaseKey(KeyCode::Home);
  InputSimulator::PressKey(KeyCode::Home);
  Step(2);
  EXPECT_TRUE(manager->hudEnabled);
  InputSimulator::ReleaseKey(KeyCode::Home);
  Step(1);
  // After the match was won the Home key does nothing.
  GameManager::gameOver = true;
  InputSimulator::PressKey(KeyCode::Home);
  Step(1);
  EXPECT_TRUE(manager->hudEnabled);
  InputSimulator::ReleaseKey(KeyCode::Home);

  InputSimulator::PressKey(KeyCode::F11);
  Step(1);
  EXPECT_TRUE(manager->showFps);
  EXPECT_TRUE(DebugGui::enabled());
  Step(1);
  // The current and the minimum rate, each drawn as its shadow and then itself (no match: no AI line).
  const auto& texts = DebugGui::lastTexts();
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_EQ(texts[2], texts[3]);
}

TEST_F(CommandLineTest, EscapeQuitsOnlyWhileGeneratingCachesInAMap) {
  StartMap();
  InputSimulator::PressKey(KeyCode::Escape);
  Step(1);
  EXPECT_FALSE(Application::quitRequested());
  InputSimulator::ReleaseKey(KeyCode::Escape);
  Step(1);
  manager->generateNavCache = true;
  InputSimulator::PressKey(KeyCode::Escape);
  Step(1);
  EXPECT_TRUE(Application::quitRequested());
}

}  // namespace
}  // namespace fp::test
