// The program from its first scene through the menu as a player clicks it, drawn offscreen: the
// title (splash) page, the menu, the play page, a built-in map and a game mode chosen there, the
// start; the loading screen loads the map and the match begins with the chosen parameters.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "actors/actor.h"
#include "frontend/instant_action_maps.h"
#include "frontend/menus/main_menu.h"
#include "frontend/menus/map_preview.h"
#include "frontend/menus/play_panel.h"
#include "engine/runtime/application.h"
#include "engine/ui/image.h"
#include <filesystem>
#include "modes/game_mode_base.h"
#include "player/fps_actor_controller.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

class MenuPlayTest : public test::OffscreenWindowTest {
 protected:
  static Button* ButtonNamed(GameObject* root, const std::string& name) {
    for (Button* b : root->GetComponentsInChildren<Button>(true))
      if (b->gameObject()->name() == name) return b;
    return nullptr;
  }
  static bool RenderedSomething(int& litPixels) {
    int w = 0, h = 0;
    auto px = ScreenCapture::ReadScreen(w, h);
    litPixels = 0;
    for (const Color32& c : px)
      if (c.r > 200 && c.g > 100 && c.b < 90) ++litPixels;  // the accent orange of titles and the start button
    return !px.empty();
  }
};

TEST_F(MenuPlayTest, FromTheTitleThroughThePlayPageToAMatchOnTheChosenMapAndMode) {
  SceneManager::LoadScene(0);
  MainMenu* menu = nullptr;
  for (int i = 0; i < 120 && !(menu && MainMenu::ContentLoaded()); ++i) {
    Frames(1);
    menu = MainMenu::instance.get();
  }
  ASSERT_NE(menu, nullptr) << "the program reaches the main menu";
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "MainMenu");
  EXPECT_EQ(menu->currentPage, MainMenu::PAGE_SPLASH) << "the menu opens on its title page";
  int lit = 0;
  ASSERT_TRUE(RenderedSomething(lit));
  EXPECT_GT(lit, 200) << "the title is drawn";

  // Title -> menu -> play page.
  Click(ButtonNamed(menu->splash.get(), "Start Anywhere"));
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_MENU);
  Click(ButtonNamed(menu->mainMenu.get(), "Play"));
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_PLAY);
  PlayPanel* play = PlayPanel::ins.get();
  InstantActionMaps* setUp = InstantActionMaps::instance.get();
  ASSERT_NE(play, nullptr);
  ASSERT_NE(setUp, nullptr);

  // The second map of the open pack (tab 1): urban.
  Click(ButtonNamed(play->panels[1].get(), "Map 1"));
  EXPECT_EQ(setUp->selectedPack, 1);
  ASSERT_EQ(setUp->selectedEntryIndex, 1);
  const InstantActionMaps::MapEntry chosen = setUp->currentEntries[1];
  EXPECT_EQ(chosen.sceneName, "urban");
  EXPECT_TRUE(play->xiangSuMapSelectImages[1]->activeSelf()) << "its frame shows";

  // A game mode from the mode list: the first whose template exists.
  Dropdown* modes = setUp->gameModeDropdown.get();
  ASSERT_NE(modes, nullptr);
  ASSERT_EQ(modes->options().size(), setUp->gameModes.size()) << "every game-mode type is listed";
  int mode = -1;
  for (size_t i = 0; i < setUp->gameModes.size() && mode < 0; ++i)
    if (GameManager::GetGameModePrefab(setUp->gameModes[i])) mode = static_cast<int>(i);
  ASSERT_GE(mode, 0);
  Click(modes);
  ASSERT_TRUE(modes->IsExpanded()) << "the list opens";
  ASSERT_EQ(modes->items().size(), modes->options().size());
  Click(modes->items()[static_cast<size_t>(mode)]->GetComponent<Toggle>());
  EXPECT_FALSE(modes->IsExpanded());
  ASSERT_EQ(modes->value(), mode);
  const GameModeType chosenMode = setUp->gameModes[static_cast<size_t>(mode)];
  GameObject* modeTemplate = GameManager::GetGameModePrefab(chosenMode);
  // The menu and its pages go with the scene.
  play = nullptr;
  setUp = nullptr;
  menu = nullptr;

  // Start: the loading screen, then the map.
  Click(ButtonNamed(PlayPanel::ins->gameObject(), "Start"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->session.lastMapEntry.sceneName, "urban");
  bool sawLoadingScreen = false;
  for (int i = 0; i < 900; ++i) {
    Frames(1);
    const std::string scene = SceneManager::GetActiveScene()->name();
    sawLoadingScreen |= scene == "LoadingScreen";
    FpsActorController* player = FpsActorController::instance.get();
    if (scene == "urban" && GameModeBase::instance && player && player->actor) break;
  }
  EXPECT_TRUE(sawLoadingScreen);
  ASSERT_EQ(SceneManager::GetActiveScene()->name(), "urban") << "the chosen map is loaded";
  ASSERT_TRUE(GameModeBase::instance) << "the match began";
  EXPECT_EQ(GameModeBase::instance->gameModeType, chosenMode);
  const GameModeParameters& p = gm->session.gameModeParameters;
  EXPECT_EQ(p.gameModePrefab.get(), modeTemplate);
  EXPECT_EQ(p.actorCount, chosen.suggestedBots);
  EXPECT_EQ(p.respawnTime, chosen.respawnTime);
  EXPECT_FLOAT_EQ(p.balance, chosen.balance);
  EXPECT_TRUE(FpsActorController::instance && FpsActorController::instance->actor) << "the player's soldier is in";
}

// The play page's map tiles show their maps; the set-up page (More Settings) carries the instant-action widgets: the bot count, the respawn
// time, the player's team, the balance slider and both teams' skins, wired to the page.
TEST_F(MenuPlayTest, ThePlayPagesTilesShowTheirMapPreviewsAndTheSetUpPageHasItsWidgetsWiredToThePage) {
  SceneManager::LoadScene(0);
  MainMenu* menu = nullptr;
  for (int i = 0; i < 120 && !(menu && MainMenu::ContentLoaded()); ++i) {
    Frames(1);
    menu = MainMenu::instance.get();
  }
  ASSERT_NE(menu, nullptr);
  Click(ButtonNamed(menu->splash.get(), "Start Anywhere"));
  Click(ButtonNamed(menu->mainMenu.get(), "Play"));
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_PLAY);
  // The open pack's map tiles show their maps' previews (content/textures/maps/, the minimap
  // camera's picture).
  int previews = 0;
  for (MapPreview* tile : PlayPanel::ins->gameObject()->GetComponentsInChildren<MapPreview>()) {
    Image* picture = tile->GetComponent<Image>();
    ASSERT_NE(picture, nullptr);
    if (!std::filesystem::exists(Application::dataPath() + "/" + MapPreview::FOLDER + "/" + tile->sceneName + ".png")) continue;
    ++previews;
    ASSERT_NE(picture->sprite, nullptr) << tile->sceneName;
    EXPECT_EQ(picture->sprite->name, tile->sceneName);
    EXPECT_GT(picture->sprite->texture->width(), 0);
  }
  EXPECT_GE(previews, 3) << "island, urban and coastal have previews";
  Click(ButtonNamed(PlayPanel::ins->gameObject(), "More Settings"));
  ASSERT_EQ(menu->currentPage, MainMenu::PAGE_INSTANT_ACTION);
  InstantActionMaps* setUp = InstantActionMaps::instance.get();
  ASSERT_NE(setUp, nullptr);
  InputField* bots = setUp->botNumberField.get();
  InputField* respawn = setUp->respawnTimeField.get();
  Dropdown* team = setUp->teamDropdown.get();
  Slider* balance = setUp->balanceSlider.get();
  ASSERT_NE(bots, nullptr);
  ASSERT_NE(respawn, nullptr);
  ASSERT_NE(team, nullptr);
  ASSERT_NE(balance, nullptr);
  ASSERT_NE(setUp->balanceSliderImage.get(), nullptr);
  for (Component* widget : std::initializer_list<Component*>{bots, respawn, team, balance})
    EXPECT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name() << " shows on the page";
  EXPECT_EQ(team->options().size(), 3u) << "blue, red and the spectator's option";
  EXPECT_FLOAT_EQ(balance->value(), 0.5f);
  for (const Ref<Dropdown>& skin : setUp->skinDropdowns) {
    ASSERT_NE(skin.get(), nullptr);
    ASSERT_FALSE(skin->options().empty());
    EXPECT_EQ(skin->options()[0].text, "Default") << "the page filled the skin lists";
  }
  // The slider reports to the page: near the middle it snaps to it, off it the slider is tinted.
  balance->SetValue(0.52f);
  EXPECT_FLOAT_EQ(balance->value(), 0.5f);
  balance->SetValue(0.25f);
  const Color tint = setUp->balanceSliderImage->color();
  EXPECT_GT(tint.b, tint.r) << "a blue-leaning balance tints the slider blue";
  // The player's own bot count is kept: the map's suggestion no longer overwrites it.
  bots->SetText("12");
  EXPECT_TRUE(setUp->botCountEdited);
  setUp->ShowEntryPreview(0);
  EXPECT_EQ(bots->text(), "12");
}

}  // namespace
}  // namespace fp
