// The main menu scene as the program builds it from its document: the page switcher (first visit,
// pages locked until the content has loaded, the back table, the options page, the level and rank
// widgets), the play page's tabs and maps, the coin count, a start with a mode that has no
// template, and the configuration page's save.
#include <gtest/gtest.h>

#include <filesystem>

#include "actors/actor_manager.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "frontend/instant_action_maps.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/play_panel.h"
#include "frontend/menus/weapon_switch.h"
#include "frontend/save_configuration_page.h"
#include "mods/mod_manager.h"
#include "frontend/menu_fixture.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Builds the menu scene from its document and drives it through page calls, key taps and widget
// changes. The tests open the scene with OpenMenu, act on the MainMenu it returns, and read the
// results from page objects and shared state such as InstantActionMaps, ActorManager and
// ModManager::contentLoadingFinished. Pages open only once that flag is set; the frames run inside
// OpenMenu set it unless the caller holds loading back. Page changes are visible at once, while
// widgets refreshed per frame need a Step between the change and the check.
class MainMenuTest : public test::MenuContentTest {
 protected:
  // The engine has to be up before the components and the build list are registered. Passing true
  // gives the MainMenu entry its scene builder; with false that entry would hold an empty function
  // and no menu would appear.
  void SetUp() override {
    EngineTest::SetUp();
    UseMenuContent(true);
  }
  // The menu scene on its first visit; `contentLoaded` lets the mod manager finish loading.
  MainMenu* OpenMenu(bool contentLoaded = true) {
    // The index picks an entry of the build list, so this constant and the place of MainMenu in
    // the list made by UseMenuContent must agree.
    SceneManager::LoadScene(GameManager::MENU_LEVEL_INDEX);
    Step(2);
    // Loading still going on: a content mod under test keeps the mod manager from finishing.
    if (!contentLoaded && GameManager::instance) {
      // The manager object exists only after the scene has run, so the mode can be set no earlier.
      // By then the stepped frames may already have ended the loading, which is why the finished
      // flag is put back too; the mode then keeps later frames from setting it again.
      GameManager::instance->testContentModMode = true;
      ModManager::contentLoadingFinished = false;
    }
    // Null when no menu came up, so callers assert the result before using it.
    return MainMenu::instance.get();
  }
  // Reads the object's own flag, not its parents', and counts an empty reference as not shown.
  // EXPECT_FALSE(Shown(x)) therefore also passes when x was never assigned.
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
  // Press and release get a frame each, so the menu sees the key go down and a second tap of the
  // same key starts from a released one.
  static void TapKey(KeyCode key) {
    InputSimulator::PressKey(key);
    Engine::RunFrames(1, 0.02f);
    InputSimulator::ReleaseKey(key);
    Engine::RunFrames(1, 0.02f);
  }
};

TEST_F(MainMenuTest, FirstVisitBringsUpTheManagerAndStaysOnTheSplashUntilContentHasLoaded) {
  // The manager must not exist yet, or finding it after the visit would not show that the menu
  // scene created it.
  ASSERT_FALSE(GameManager::instance);
  MainMenu* menu = OpenMenu(false);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(GameManager::instance.get(), nullptr) << "the first visit instantiates the manager object";
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_SPLASH);
  EXPECT_TRUE(Shown(menu->splash));
  EXPECT_FALSE(Shown(menu->play));
  EXPECT_FALSE(Shown(menu->background));
  EXPECT_FALSE(Shown(menu->backButton));
  EXPECT_TRUE(Shown(menu->titleImage));
  // Guards the refusals that follow: with loading already finished they would be testing a
  // different rule.
  ASSERT_FALSE(ModManager::contentLoadingFinished);

  // Nothing leaves the splash before the content is there: no page, no key, no back.
  menu->OpenPageIndex(MainMenu::PAGE_PLAY);
  TapKey(KeyCode::Space);
  menu->GoBack();
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_SPLASH);

  // Ends the loading by hand. The Space tap that did nothing above now opens the menu, so the
  // content flag is what made the difference.
  ModManager::FinalizeLoadedModContent();
  TapKey(KeyCode::Space);
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_MENU) << "any key on the splash opens the menu";
  EXPECT_TRUE(Shown(menu->mainMenu));
  EXPECT_FALSE(Shown(menu->splash));
  EXPECT_TRUE(Shown(menu->background));
  EXPECT_TRUE(Shown(menu->backButton));
}

TEST_F(MainMenuTest, ContentLoadingEndsOnTheFirstFrameWithoutAModUnderTest) {
  // The default argument leaves the mod manager alone, so the frames run inside OpenMenu are the
  // ones that have to finish the loading.
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(ModManager::contentLoadingFinished);
  menu->OpenPageIndex(MainMenu::PAGE_PLAY);
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_PLAY);
}

TEST_F(MainMenuTest, GoBackFollowsItsTableAndEscapeGoesBackExceptOnTheSplashAndOptions) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  struct Case {
    int from, to;
  };
  // Pairs of a page and the page GoBack leads to. They chain: 14 goes to 13, 13 to 3, 3 to 2, 2 to
  // 1. Pages 0 and 1 point at each other. Page 5 is not walked through the scene here and is
  // checked through BackTarget alone.
  const Case cases[] = {{1, 0},  {3, 2},  {4, 2},  {7, 3},  {8, 3},  {9, 3},  {11, 3}, {13, 3},
                        {14, 13}, {0, 1}, {2, 1},  {6, 1},  {10, 1}, {12, 1}};
  for (const Case& c : cases) {
    menu->OpenPageIndex(c.from);
    Step();
    // Fatal, because a page that failed to open would make the GoBack check below report the wrong
    // thing.
    ASSERT_EQ(menu->currentPage, c.from);
    menu->GoBack();
    Step();
    EXPECT_EQ(menu->currentPage, c.to) << "back from page " << c.from;
  }
  // The same pairs again, asked of the static table directly, without page changes in between.
  for (const Case& c : cases) EXPECT_EQ(MainMenu::BackTarget(c.from), c.to) << c.from;
  EXPECT_EQ(MainMenu::BackTarget(5), 1);

  menu->OpenPageIndex(MainMenu::PAGE_INSTANT_ACTION);
  TapKey(KeyCode::Escape);
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_PLAY);
  menu->OpenPageIndex(MainMenu::PAGE_OPTIONS);
  TapKey(KeyCode::Escape);
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_OPTIONS) << "Escape does nothing on the options page";
  // On the splash Escape is any key: it opens the menu.
  menu->OpenPageIndex(MainMenu::PAGE_SPLASH);
  TapKey(KeyCode::Escape);
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_MENU);
}

TEST_F(MainMenuTest, LeavingTheWeaponSwitchHandsTheChosenWeaponsToTheAiTables) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  // With a single weapon, switching off all but one would change nothing and the check of the AI
  // tables would prove little.
  ASSERT_GE(WeaponManager::allWeapons.size(), 2u);
  menu->OpenPageIndex(MainMenu::PAGE_WEAPON_SWITCH);
  Step();
  WeaponSwitch* ws = WeaponSwitch::instance.get();
  ASSERT_NE(ws, nullptr);
  ASSERT_FALSE(ws->groups.empty());
  // Every weapon off but the catalogue's first primary.
  ws->ToggleAll();
  // The weapon kept has to be a primary that the AI may use, since the check below reads the AI's
  // primary tables.
  WeaponManager::EntryPtr keep;
  for (const auto& e : WeaponManager::allWeapons)
    if (e->slot == WeaponSlot::Primary && e->usableByAi) {
      keep = e;
      break;
    }
  ASSERT_TRUE(keep);
  // An entry maps to a list of toggles; turning on the first is enough to choose the weapon.
  ws->entryToggles[keep].front()->SetIsOn(true);
  // Leaving the page is what hands the choice over. The tables are checked with no frame in
  // between, so the transfer must happen inside this call; the page's groups are given a frame to
  // go.
  menu->GoBack();
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_INSTANT_ACTION);
  WeaponManager* wm = WeaponManager::instance.get();
  ASSERT_NE(wm, nullptr);
  // Both teams must hold a list of exactly this one entry, so a weapon left over from before the
  // toggling fails the check too.
  for (int team = 0; team < 2; ++team)
    EXPECT_EQ(wm->aiPrimaryWeapons[static_cast<size_t>(team)], WeaponManager::EntryList{keep}) << team;
  Step();
  EXPECT_TRUE(ws->groups.empty()) << "the groups go with the page";
}

TEST_F(MainMenuTest, OptionsPageShowsTheOptionsScreenAndOpeningItAgainHidesIt) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Options::instance);
  ASSERT_TRUE(Options::instance->canvas);
  menu->OpenPageIndex(MainMenu::PAGE_MENU);
  menu->OpenPageIndex(MainMenu::PAGE_OPTIONS);
  EXPECT_TRUE(Options::IsOpen());
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_OPTIONS);
  // Opening the options page while it is already current works as a switch: the first call shows
  // the screen, the second hides it.
  menu->OpenPageIndex(MainMenu::PAGE_OPTIONS);
  EXPECT_FALSE(Options::IsOpen()) << "shown and then hidden";
  // Going through another page makes the next call a fresh opening, so the screen is shown again
  // and the play page has something to close.
  menu->OpenPageIndex(MainMenu::PAGE_MENU);
  menu->OpenPageIndex(MainMenu::PAGE_OPTIONS);
  ASSERT_TRUE(Options::IsOpen());
  menu->OpenPageIndex(MainMenu::PAGE_PLAY);
  EXPECT_FALSE(Options::IsOpen()) << "another page closes the options screen";
}

// Saving the options from the menu's options page goes back to the menu page; without a menu the
// save opens no page.
TEST_F(MainMenuTest, SavingTheOptionsOutsideAMatchReturnsToTheMenuPage) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Options::instance);
  menu->OpenPageIndex(MainMenu::PAGE_MENU);
  menu->OpenPageIndex(MainMenu::PAGE_OPTIONS);
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_OPTIONS);
  // Save belongs to Options, which reaches the menu through openMainMenuPageHook, so the page
  // changes without the test calling the menu.
  Options::instance->Save();
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_MENU);
  EXPECT_FALSE(Options::IsOpen());
  // Destroyed at once, so the hook can be checked without a frame. It must go with the menu, or a
  // later save would call into a destroyed object.
  Object::DestroyImmediate(menu);
  EXPECT_FALSE(Options::openMainMenuPageHook);
}

TEST_F(MainMenuTest, LevelWidgetsShowTheLevelTheRankAndTheKillPointsWithinTheLevel) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  ActorManager* actors = ActorManager::instance.get();
  ASSERT_NE(actors, nullptr) << "the menu scene has its actor registry";
  // Five ranks, where level n shows entry n - 1: level 2 gives the second name, and level 7 is
  // held at the fifth. With 60 points to a level, 75 kill points leave 75 - 60 = 15, a slider
  // value of 0.25.
  actors->militaryRank = {"列兵", "上等兵", "下士", "中士", "上士"};
  actors->levelExp = 60;
  actors->killNumber = 75;
  // A marker text: level 0 has no entry in the list, and the marker shows that updateLevel did not
  // write the label.
  menu->playerRank->SetText("unchanged");
  actors->playerLevel = 0;
  menu->updateLevel();
  EXPECT_EQ(menu->lLevelText->text(), "Lv.0");
  EXPECT_EQ(menu->sLevelText->text(), "0");
  EXPECT_EQ(menu->playerRank->text(), "unchanged") << "level 0 leaves the rank as it was";

  actors->playerLevel = 7;
  menu->updateLevel();
  EXPECT_EQ(menu->lLevelText->text(), "Lv.7");
  EXPECT_EQ(menu->playerRank->text(), multiLangConst::GetValue("上士")) << "beyond the list: the last rank";
  actors->playerLevel = 2;
  menu->updateLevel();
  EXPECT_EQ(menu->playerRank->text(), multiLangConst::GetValue("上等兵"));
  EXPECT_FLOAT_EQ(menu->levelSlider->value(), 15.0f / 60.0f) << "75 kill points are 15 into a 60-point level";

  menu->OpenPageIndex(MainMenu::PAGE_PLAY);
  const std::string name = menu->playerNameText->text();
  const std::string prefix = multiLangConst::GetValue("玩家");
  ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
  // The name is the translated prefix followed by a number. std::stoi throws when no digits
  // follow, which also fails the test.
  const int number = std::stoi(name.substr(prefix.size()));
  EXPECT_GE(number, 0);
  EXPECT_LE(number, 999998);
}

TEST_F(MainMenuTest, PlayPageOpensOnTabOneMapZeroAndEachTabSelectsItsMap) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  menu->OpenPageIndex(MainMenu::PAGE_PLAY);
  Step();
  PlayPanel* play = PlayPanel::ins.get();
  InstantActionMaps* setUp = InstantActionMaps::instance.get();
  ASSERT_NE(play, nullptr);
  ASSERT_NE(setUp, nullptr);
  // Pack 1 is served from xiangSuEntries, pack 2 from xqdzEntries. The toggles are numbered like
  // the packs.
  EXPECT_EQ(setUp->selectedPack, 1);
  EXPECT_EQ(setUp->selectedEntryIndex, 0);
  EXPECT_EQ(setUp->currentEntries.size(), setUp->xiangSuEntries.size());
  EXPECT_EQ(play->currentSelectImage.get(), play->xiangSuMapSelectImages[0].get());
  EXPECT_TRUE(Shown(play->panels[1]));
  EXPECT_EQ(play->playerNameText->text(), "Soilder") << "no stored nick name";

  // This tab starts on map 4 instead of map 0, and its selection frame is found under the same
  // index as the entry.
  play->toggles[0]->SetIsOn(true);
  EXPECT_EQ(setUp->selectedPack, 0);
  EXPECT_EQ(setUp->selectedEntryIndex, 4);
  // Kept so that the next tab change can be shown to hide the frame of the map selected before it.
  GameObject* robotFrame = play->robotMapSelectImages[4].get();
  EXPECT_TRUE(robotFrame->activeSelf());
  EXPECT_TRUE(Shown(play->panels[0]));
  EXPECT_FALSE(Shown(play->panels[1]));

  play->toggles[2]->SetIsOn(true);
  EXPECT_FALSE(robotFrame->activeSelf()) << "the frame of pack 0's map 4 is hidden";
  EXPECT_TRUE(play->spaceMapSelectImages[0]->activeSelf());
  EXPECT_EQ(setUp->selectedPack, 2);
  EXPECT_EQ(setUp->selectedEntryIndex, 0);
  EXPECT_EQ(setUp->currentEntries[0].sceneName, setUp->xqdzEntries[0].sceneName);
  // The tab's label is the highlighted one.
  EXPECT_EQ(play->lastSelectText.get(), play->firstTexts[2].get());

  // The count is written straight to the preferences and one frame follows, so the label must pick
  // it up without the page being reopened.
  PlayerPrefs::SetInt("Coin", 321);
  Step();
  EXPECT_EQ(play->coinText->text(), "321");
}

TEST_F(MainMenuTest, StartingAModeWithoutATemplateSaysSoAndStartsNothing) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  menu->OpenPageIndex(MainMenu::PAGE_PLAY);
  Step();
  InstantActionMaps* setUp = InstantActionMaps::instance.get();
  ASSERT_NE(setUp, nullptr);
  GameManager* gm = GameManager::instance.get();
  // Position in gameModes, which is also the dropdown's value; -1 means that no mode without a
  // template was found.
  int missing = -1;
  for (size_t i = 0; i < setUp->gameModes.size() && missing < 0; ++i)
    if (!GameManager::GetGameModePrefab(setUp->gameModes[i])) missing = static_cast<int>(i);
  if (missing < 0) {
    // Every mode has a template: take one away for this case.
    missing = 0;
    // The template table is indexed by the mode's own value, while the dropdown uses the mode's
    // position in gameModes, hence the cast of gameModes[0] here.
    gm->officialGameModePrefabs[static_cast<size_t>(setUp->gameModes[0])].reset();
  }
  setUp->gameModeDropdown->SetValue(missing);
  menu->StartAndCancel();
  EXPECT_FALSE(gm->session.hasNonDefaultGameModeParameters) << "nothing started";
  EXPECT_TRUE(Shown(menu->cantEnterTip)) << "the player is told";
  // Gives a scene change that had been requested time to show before the active scene is checked.
  Step(2);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), GameManager::MENU_LEVEL_INDEX);
  Step(60);
  EXPECT_FALSE(Shown(menu->cantEnterTip)) << "the tip goes after a second";
}

TEST_F(MainMenuTest, SavingAConfigurationWritesItsFileRefreshesTheListAndSelectsIt) {
  MainMenu* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  menu->OpenPageIndex(MainMenu::PAGE_SAVE_GAME_CONFIG);
  Step();
  SaveConfigurationPage* page = FindObjectOfType<SaveConfigurationPage>();
  InstantActionMaps* setUp = InstantActionMaps::instance.get();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(page->nameField->text(), "MyNewConfig") << "the configuration dropdown is on option 0";
  EXPECT_FALSE(Shown(page->okFeedbackObject));

  // File names are appended with no separator added, so the folder path has to bring its own at
  // the end.
  const std::string folder = SaveConfigurationPage::GetFolderPath();
  // The empty name comes first and must be saved as "MyNewConfig"; the second is used as typed.
  // That makes two files, the count checked after the loop.
  for (const std::string& typed : {std::string(), std::string("Tanks Only")}) {
    page->nameField->SetText(typed);
    ASSERT_TRUE(page->Save());
    const std::string name = typed.empty() ? "MyNewConfig" : typed;
    EXPECT_TRUE(std::filesystem::exists(folder + name + ".dgc")) << name;
    EXPECT_TRUE(Shown(page->okFeedbackObject));
    Dropdown* list = setUp->gameConfigDropdown.get();
    ASSERT_NE(list, nullptr);
    // The dropdown's value is looked up in its own option list, so this shows both that the list
    // was refreshed and that the new entry, without its extension, was picked.
    EXPECT_EQ(list->options()[static_cast<size_t>(list->value())].text, name) << "the saved configuration is selected";
  }
  EXPECT_EQ(setUp->gameConfigurationPaths.size(), 2u);
  // Saving the same name again overwrites its file.
  page->nameField->SetText("Tanks Only");
  ASSERT_TRUE(page->Save());
  EXPECT_EQ(setUp->gameConfigurationPaths.size(), 2u);

  // Reopened on a saved file, the page offers its name.
  menu->OpenPageIndex(MainMenu::PAGE_INSTANT_ACTION);
  menu->OpenPageIndex(MainMenu::PAGE_SAVE_GAME_CONFIG);
  Step();
  EXPECT_EQ(page->nameField->text(), "Tanks Only");
}

}  // namespace
}  // namespace fp
