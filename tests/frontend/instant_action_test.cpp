// The instant-action set-up page: what its start puts into the match parameters (and what it
// ignores), the restore step after a match, the battalion split, the saved-configuration list, the
// custom-map slot and the map list.
#include <gtest/gtest.h>

#include <fstream>

#include "core/color_scheme.h"
#include "core/game_manager.h"
#include "core/manager_object.h"
#include "core/serialized_game_info.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "frontend/instant_action_maps.h"
#include "frontend/save_configuration_page.h"
#include "modes/game_mode_base.h"
#include "mods/mod_information.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Builds an instant-action page from bare widgets, with two official maps and three map packs, and
// runs its start, restore, configuration and custom-map steps without a real menu. StartGame turns
// the selected entry and some of the widgets into match parameters in the game manager's session.
// A page made after a match reads that session to restore its widgets, so the session outlives the
// page. The numbers given to the entries, such as 33 bots for "urban", are what the tests look for
// in the parameters and the preview fields.
InstantActionMaps::MapEntry Entry(const std::string& scene, int bots, float balance, int respawn) {
  InstantActionMaps::MapEntry e;
  e.name = "Map " + scene;
  e.sceneName = scene;
  e.suggestedBots = bots;
  e.balance = balance;
  e.respawnTime = respawn;
  return e;
}

// Sets up the manager object, two mode templates and a page for each test. The templates are
// registered before the page is made, and gm is the component through which tests see what a start
// has stored.
class InstantActionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    SceneManager::SetBuildList({{"Boot", nullptr}, {"Menu", nullptr}, {"Loading", nullptr}});
    gm = ManagerObject::Create()->GetComponent<GameManager>();
    // Two official modes: the test mode and the haunted one.
    for (GameModeType type : {GameModeType::Test, GameModeType::Haunted}) {
      // The mode goes into the template store, not into the running scene. It is registered under
      // its enum value, the index at which GetGameModePrefab finds it.
      GameObject* t = GameObject::Create(type == GameModeType::Test ? "Test Mode" : "Haunted Mode", SceneManager::TemplateStore());
      auto* mode = t->AddComponent<GameModeBase>();
      mode->gameModeType = type;
      mode->gameModeName = type == GameModeType::Test ? "TEST" : "HAUNTED";
      gm->officialGameModePrefabs[static_cast<size_t>(type)] = t;
    }
    page = MakePage();
  }

  // Creates a named child under the parent with one component on it. MakePage calls it while the
  // page is inactive, so the widgets come to life together with the page.
  template <class W>
  W* Widget(GameObject* parent, const std::string& name) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->transform()->SetParent(parent->transform(), false);
    return go->AddComponent<W>();
  }

  // Also called a second time within a test to stand for the return to the menu, so it must not
  // depend on an earlier page. The page is activated once its widgets are assigned, and the map
  // list is filled after that.
  InstantActionMaps* MakePage() {
    GameObject* go = GameObject::CreateWith<RectTransform>("Instant Action");
    go->SetActive(false);
    auto* p = go->AddComponent<InstantActionMaps>();
    // The two maps differ in bots, balance and respawn time, so a test can see from the parameters
    // which entry was used.
    p->officialEntries = {Entry("island", 50, 0.5f, 10), Entry("urban", 33, 0.3f, 7)};
    p->xiangSuEntries = {Entry("pack1a", 20, 0.5f, 10)};
    p->robotEntries = {Entry("pack0a", 21, 0.5f, 10), Entry("pack0b", 22, 0.5f, 10)};
    p->xqdzEntries = {Entry("pack2a", 23, 0.5f, 10)};
    // The order must match the options of the mode dropdown, since the chosen option is used as an
    // index into this list.
    p->gameModes = {GameModeType::Test, GameModeType::Haunted};
    p->mapDropdown = Widget<Dropdown>(go, "Map");
    p->gameModeDropdown = Widget<Dropdown>(go, "Mode");
    p->gameModeDropdown->AddOptions(std::vector<std::string>{"TEST", "HAUNTED"});
    p->image = Widget<Image>(go, "Preview");
    p->botNumberField = Widget<InputField>(go, "Bots");
    p->respawnTimeField = Widget<InputField>(go, "Respawn");
    p->nightToggle = Widget<Toggle>(go, "Night");
    p->reverseToggle = Widget<Toggle>(go, "Reverse");
    p->configFlagsToggle = Widget<Toggle>(go, "Flags");
    p->playerHasAllWeaponsToggle = Widget<Toggle>(go, "All Weapons");
    p->bloodExplosionsToggle = Widget<Toggle>(go, "Blood");
    // The toggles start switched off without telling any listener, because the page is still being
    // put together. Tests can then rely on an untouched toggle being false.
    for (const Ref<Toggle>& t : {p->nightToggle, p->reverseToggle, p->configFlagsToggle, p->playerHasAllWeaponsToggle,
                                 p->bloodExplosionsToggle})
      t->SetIsOnWithoutNotify(false);
    p->teamDropdown = Widget<Dropdown>(go, "Team");
    p->teamDropdown->AddOptions(std::vector<std::string>{"Blue", "Red", "Spectate"});
    p->balanceSlider = Widget<Slider>(go, "Balance");
    p->balanceSliderImage = Widget<Image>(go, "Balance Fill");
    p->gameLengthDropdown = Widget<Dropdown>(go, "Length");
    p->gameLengthDropdown->AddOptions(std::vector<std::string>{"Short", "Medium", "Long", "Endless"});
    p->gameConfigDropdown = Widget<Dropdown>(go, "Config");
    go->SetActive(true);
    p->FillMapList();
    return p;
  }

  GameManager* gm = nullptr;
  // The page under test. It is replaced when a test destroys it and makes another.
  InstantActionMaps* page = nullptr;
};

TEST_F(InstantActionTest, StartBuildsTheParametersFromTheEntryAndTheTogglesOnly) {
  page->selectedEntryIndex = 1;  // urban: 33 bots, balance 0.3, respawn 7
  page->mapDropdown->SetValue(1);
  page->gameLengthDropdown->SetValue(3);
  page->nightToggle->SetIsOn(true);
  page->bloodExplosionsToggle->SetIsOn(true);
  page->configFlagsToggle->SetIsOn(true);
  // None of these feed the match.
  page->respawnTimeField->SetText("99");
  page->botNumberField->SetText("7");
  page->balanceSlider->SetValue(0.9f);
  page->teamDropdown->SetValue(1);
  ASSERT_TRUE(page->StartGame());
  const GameModeParameters& p = gm->session.gameModeParameters;
  // The mode dropdown was not touched, so option 0, the test mode, is used.
  EXPECT_EQ(p.gameModePrefab.get(), GameManager::GetGameModePrefab(GameModeType::Test));
  EXPECT_EQ(p.actorCount, 33);
  EXPECT_FLOAT_EQ(p.balance, 0.3f);
  // Balance 0.3 gives the first team 5 battalions and the second 2. The test of the split shows
  // how these come about.
  EXPECT_EQ(p.conquestBattalions, (std::array<int, 2>{5, 2}));
  EXPECT_EQ(p.respawnTime, 7);
  // Still team 0 although the dropdown stands at 1, because the start does not read it. The bots,
  // balance and respawn time likewise keep urban's values, not the ones typed in.
  EXPECT_EQ(p.playerTeam, 0);
  EXPECT_EQ(p.gameLength, 3);
  EXPECT_EQ(p.loadedLevelEntry, 1);
  EXPECT_TRUE(p.nightMode);
  EXPECT_TRUE(p.bloodExplosions);
  EXPECT_TRUE(p.configFlags);
  // The two toggles left off arrive as false, which shows that the flags are not mixed up.
  EXPECT_FALSE(p.reverseMode);
  EXPECT_FALSE(p.playerHasAllWeapons);
  EXPECT_EQ(gm->session.lastMapEntry.sceneName, "urban");
  // The night toggle also marks the copy of the entry that is kept for the return to the menu.
  EXPECT_TRUE(gm->session.lastMapEntry.nightVersion);
  EXPECT_TRUE(gm->session.hasNonDefaultGameModeParameters);
}

TEST_F(InstantActionTest, HauntedForcesNightAndTheEntryFlagsReachTheGameManager) {
  // The flags are set on the current list, which is the one a start reads. Two of the four are set
  // and two are not, so a swapped pair would show.
  page->currentEntries[0].isZombieMode = true;
  page->currentEntries[0].isDifficultChongziMode = true;
  page->gameModeDropdown->SetValue(1);
  ASSERT_TRUE(page->StartGame());
  // The night toggle is still off here, so the night comes from the haunted mode alone.
  EXPECT_TRUE(gm->session.gameModeParameters.nightMode);
  EXPECT_EQ(gm->currentGameMode, GameModeType::Haunted);
  EXPECT_EQ(gm->session.gameModeParameters.gameModePrefab.get(), GameManager::GetGameModePrefab(GameModeType::Haunted));
  EXPECT_TRUE(gm->session.isZombieMode);
  EXPECT_FALSE(gm->session.isDifficultZombieMode);
  EXPECT_FALSE(gm->session.isChongziMode);
  EXPECT_TRUE(gm->session.isDifficultChongziMode);
}

TEST_F(InstantActionTest, SecondStartAfterAMatchRestoresTheWidgetsOfTheFirst) {
  page->gameModeDropdown->SetValue(1);  // haunted: night forced on
  page->reverseToggle->SetIsOn(true);
  page->gameLengthDropdown->SetValue(2);
  page->mapDropdown->SetValue(1);
  ASSERT_TRUE(page->StartGame());
  // A copy, not a reference, because the second start overwrites the parameters in the session.
  const GameModeParameters first = gm->session.gameModeParameters;
  // Back in the menu: a new page whose widgets are at their defaults.
  Object::Destroy(page->gameObject());
  Step();
  page = MakePage();
  // One frame runs before the restored widgets are read.
  Step();
  EXPECT_EQ(page->gameModeDropdown->value(), 1);
  EXPECT_TRUE(page->nightToggle->isOn());
  ASSERT_TRUE(page->StartGame());
  const GameModeParameters& second = gm->session.gameModeParameters;
  EXPECT_EQ(second.gameModePrefab, first.gameModePrefab);
  EXPECT_TRUE(second.nightMode);
  EXPECT_TRUE(second.reverseMode);
  EXPECT_EQ(second.gameLength, 2);
  EXPECT_EQ(second.loadedLevelEntry, 1);
  // These three do not follow the restored map, whose entry has 33 bots, a respawn time of 7 and a
  // balance of 0.3.
  EXPECT_EQ(page->botNumberField->text(), "50");
  EXPECT_EQ(page->respawnTimeField->text(), "10");
  EXPECT_FLOAT_EQ(page->balanceSlider->value(), 0.5f);
}

TEST_F(InstantActionTest, OutOfRangeMapOrModeStartsNothing) {
  struct Case {
    int map, mode;
    const char* fault;
  };
  // The mode dropdown offers one option more than the page has modes.
  page->gameModeDropdown->AddOptions(std::vector<std::string>{"extra"});
  // The page has two maps and two modes, so 5 and -1 fall outside the map list, and mode option 2
  // exists in the dropdown but not in the page's list.
  for (const Case& c : {Case{5, 0, "map 5 is out of range"}, Case{-1, 0, "map -1 is out of range"},
                        Case{0, 2, "game mode 2 is out of range"}}) {
    page->selectedEntryIndex = c.map;
    page->gameModeDropdown->SetValue(c.mode);
    // A new capture for each case, so a message from an earlier round cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(page->StartGame());
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.fault)) << c.fault;
    // A refused start must leave the session as it was, or the next page would restore a match
    // that never took place.
    EXPECT_FALSE(gm->session.hasNonDefaultGameModeParameters);
  }
}

TEST_F(InstantActionTest, BalanceSplitsSixBattalions) {
  struct Case {
    float balance;
    int team0, team1;
  };
  // The results match each team's share of six being rounded up by itself. For 0.3 the shares are
  // 6 x 0.7 = 4.2 and 6 x 0.3 = 1.8, which become 5 and 2, so the sum can be seven.
  for (const Case& c : {Case{0.5f, 3, 3}, Case{0.0f, 6, 0}, Case{1.0f, 0, 6}, Case{0.3f, 5, 2}, Case{0.9f, 1, 6}}) {
    // Starting at -1, which is no possible count, shows whether both results are written.
    int a = -1, b = -1;
    InstantActionMaps::BalanceToBattalionCount(c.balance, a, b);
    EXPECT_EQ(a, c.team0) << c.balance;
    EXPECT_EQ(b, c.team1) << c.balance;
  }
}

TEST_F(InstantActionTest, BalanceSliderSnapsNearTheMiddleAndTintsTowardsTheTeam) {
  struct Case {
    float value, shown;
  };
  // Values 0.03 away from the middle snap to 0.5, and 0.45, which is 0.05 away, stays as it is.
  for (const Case& c : {Case{0.47f, 0.5f}, Case{0.53f, 0.5f}, Case{0.45f, 0.45f}, Case{0.0f, 0.0f}}) {
    page->balanceSlider->SetValue(c.value);
    EXPECT_FLOAT_EQ(page->balanceSlider->value(), c.shown) << c.value;
  }
  // At the far end the fill has the full colour of team 1, and in the middle it is plain white.
  page->balanceSlider->SetValue(1.0f);
  EXPECT_EQ(page->balanceSliderImage->color(), ColorScheme::TeamColor(1));
  page->balanceSlider->SetValue(0.5f);
  EXPECT_EQ(page->balanceSliderImage->color(), Color(1, 1, 1, 1));
}

TEST_F(InstantActionTest, ConfigurationDropdownListsTheSavedFilesAndLoadsTheChosenOne) {
  const std::string folder = SaveConfigurationPage::GetFolderPath();
  std::filesystem::create_directories(folder);
  for (const char* name : {"a", "c"}) {
    SerializedGameInfo info(gm->session.teamInfo);
    // The two files differ in this one flag, so the toggle tells which of them was loaded.
    info.playerHasAllWeapons = std::string(name) == "a";
    ASSERT_TRUE(info.WriteToFile(folder + name + ".dgc"));
  }
  // Neither of these two may be listed: one has the wrong ending, and the other has the right
  // ending but is a folder.
  std::ofstream(folder + "b.txt") << "not a configuration";
  std::filesystem::create_directories(folder + "sub.dgc");
  page->SetupGameConfigurationPaths();
  std::vector<std::string> options;
  for (const auto& o : page->gameConfigDropdown->options()) options.push_back(o.text);
  // Two fixed options come before the files, so option n stands for path n - 2: option 2 is "a"
  // and option 3 is "c".
  EXPECT_EQ(options, (std::vector<std::string>{"LOAD CONFIGURATION", "Default Weapons/Vehicles", "a", "c"}));
  ASSERT_EQ(page->gameConfigurationPaths.size(), 2u);
  EXPECT_EQ(page->gameConfigurationPaths[1].path, folder + "c.dgc");
  EXPECT_EQ(page->gameConfigurationPaths[1].targetWorkshopItem, 0u);

  // Switched on first, because "c" holds false and loading it would otherwise change nothing that
  // can be seen.
  page->playerHasAllWeaponsToggle->SetIsOn(true);
  page->SelectGameConfiguration("c");  // the dropdown loads its option 3: c.dgc
  EXPECT_EQ(page->gameConfigDropdown->value(), 3);
  EXPECT_FALSE(page->playerHasAllWeaponsToggle->isOn());
  EXPECT_TRUE(page->LoadGameConfiguration(2));
  EXPECT_TRUE(page->playerHasAllWeaponsToggle->isOn());

  // A damaged file or an option past the list loads nothing and says why.
  std::ofstream(folder + "c.dgc", std::ios::trunc) << "{ broken";
  // Option 3 is still in the list although its file is now damaged, so the fault is found only
  // when the file is read. Option 9 has no file. In both cases the toggle keeps the value that "a"
  // gave it.
  for (int option : {3, 9}) {
    LogCapture log;
    EXPECT_FALSE(page->LoadGameConfiguration(option)) << option;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << option;
    EXPECT_TRUE(page->playerHasAllWeaponsToggle->isOn()) << option;
  }
}

TEST_F(InstantActionTest, ConfigurationFromAModReadsItsWorkshopItem) {
  const std::string path = dataDir() + "/x.dgc";
  struct Case {
    const char* text;
    uint32_t want;
  };
  // The whole text must be a number that fits 32 bits. Trailing letters, a minus sign, or
  // 99999999999, which is above 4294967295, give 0.
  for (const Case& c : {Case{"123456", 123456u}, Case{"12ab", 0u}, Case{"-4", 0u}, Case{"99999999999", 0u}}) {
    std::ofstream(path + ".workshopid", std::ios::trunc) << c.text;
    ModInformation mod;
    EXPECT_EQ(InstantActionMaps::ConfigurationFileInfo(path, &mod).targetWorkshopItem, c.want) << c.text;
    // Without a mod the side file does not count, even when it holds a valid number.
    EXPECT_EQ(InstantActionMaps::ConfigurationFileInfo(path, nullptr).targetWorkshopItem, 0u) << c.text;
  }
}

TEST_F(InstantActionTest, CustomMapTakesTheOneCustomSlotAndReplacesItOnSecondUse) {
  InstantActionMaps::MapEntry first = Entry("/maps/one.map", 12, 0.5f, 10);
  first.isCustomMap = true;
  InstantActionMaps::MapEntry second = Entry("/maps/two.map", 14, 0.5f, 10);
  second.isCustomMap = true;
  // A static call: the page is not passed in but found by the class itself.
  InstantActionMaps::SelectedCustomMapEntry(first);
  InstantActionMaps::SelectedCustomMapEntry(second);
  // Two official maps and one custom slot. The second map takes the place of the first and does
  // not become a fourth entry.
  ASSERT_EQ(page->currentEntries.size(), 3u);
  EXPECT_EQ(page->currentEntries[2].sceneName, "/maps/two.map");
  ASSERT_EQ(page->mapDropdown->options().size(), 3u);
  EXPECT_EQ(page->mapDropdown->options()[2].text, "Map /maps/two.map");
  // The custom map is also selected, which is why the bot field shows its 14.
  EXPECT_EQ(page->mapDropdown->value(), 2);
  EXPECT_EQ(page->botNumberField->text(), "14");
}

TEST_F(InstantActionTest, MapListSelectsTheLastMapAndPacksReplaceTheList) {
  // No match yet: the first map.
  EXPECT_EQ(page->mapDropdown->value(), 0);
  EXPECT_EQ(page->botNumberField->text(), "50");
  // After a match on a custom map it takes the slot behind the official maps and is selected.
  InstantActionMaps::MapEntry custom = Entry("/maps/mine.map", 8, 0.5f, 10);
  custom.isCustomMap = true;
  // The session is filled in by hand to look as it does after a match. The flag below is needed
  // too, since it marks the stored entry as coming from a real start.
  gm->session.lastMapEntry = custom;
  gm->session.hasNonDefaultGameModeParameters = true;
  page->FillMapList();
  // Island and urban take 0 and 1, so the custom slot is 2.
  EXPECT_EQ(page->customEntryIndex, 2);
  EXPECT_TRUE(page->hasCustomEntry);
  EXPECT_EQ(page->mapDropdown->value(), 2);
  EXPECT_EQ(page->botNumberField->text(), "8");
  // Once the player typed a bot count the preview leaves it alone.
  page->botNumberField->SetText("30");
  page->ShowEntryPreview(0);
  // The entry at index 0 suggests 50 bots, but the typed 30 stays.
  EXPECT_EQ(page->botNumberField->text(), "30");

  struct Case {
    int pack;
    const char* first;
  };
  // Packs 0, 1 and 2 each have a list of their own, and 7 falls back to the list of pack 2 while
  // selectedPack still keeps the 7. Pack 1 comes last because the start below runs on it.
  for (const Case& c : {Case{0, "pack0a"}, Case{2, "pack2a"}, Case{7, "pack2a"}, Case{1, "pack1a"}}) {
    page->SelectMap(0, c.pack);
    EXPECT_EQ(page->currentEntries.front().sceneName, c.first) << c.pack;
    EXPECT_EQ(page->selectedPack, c.pack);
  }
  // A start at once uses map 0 of the pack with that entry's values.
  ASSERT_TRUE(page->StartGame());
  EXPECT_EQ(gm->session.lastMapEntry.sceneName, "pack1a");
  // The 20 comes from the pack's entry. The 30 still typed in the bot field has no effect on the
  // match.
  EXPECT_EQ(gm->session.gameModeParameters.actorCount, 20);
}

}  // namespace
}  // namespace fp
