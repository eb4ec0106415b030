// The small test level through the play page in the window, drawn offscreen: the level folder's
// map is a tile of the custom maps, choosing it and starting builds the level behind the loading
// screen, and the match shows the level's ground around the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/map_descriptor.h"
#include "engine/render/render.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "frontend/instant_action_maps.h"
#include "frontend/menus/custom_map_entry.h"
#include "frontend/menus/custom_maps_browser.h"
#include "frontend/menus/main_menu.h"
#include "mods/mod_manager.h"
#include "modes/game_mode_base.h"
#include "actors/actor.h"
#include "player/fps_actor_controller.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// One size serves the offscreen context, the screen resolution and the canvas. The test's expected
// pixel count, 640 * 360 = 230400, relies on them agreeing.
constexpr int W = 640, H = 360;
const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

class MapFileWindowTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(W, H)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    Screen::SetResolution(W, H, false);
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  void TearDown() override {
    GraphicsDevice::Close();
    EngineTest::TearDown();
  }
  static void Frames(int n) { Engine::RunFrames(n, 1.0f / 60.0f); }
  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
};

TEST_F(MapFileWindowTest, TheCustomMapTileOfTheLevelFolderPlaysTheLevel) {
  std::filesystem::create_directories(MapDescriptor::DATA_PATH());
  const std::string mine = MapDescriptor::DATA_PATH() + "/Small Level.dmld";
  // Called without options, copy_file throws when the target exists, so the folder must not
  // already hold this name. The later check for exactly one tile also needs it to be the only map
  // listed.
  std::filesystem::copy_file(LEVEL, mine);
  SceneManager::LoadScene(0);
  // Waits at most 300 frames, 5 simulated seconds at 60 per second, for both the menu and its
  // content. Running out ends the loop quietly, and the checks below report it.
  for (int i = 0; i < 300 && !(MainMenu::instance && MainMenu::ContentLoaded()); ++i) Frames(1);
  ASSERT_EQ(Active(), "MainMenu");
  InstantActionMaps* page = InstantActionMaps::instance.get();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->customMapsBrowser.get(), nullptr);
  page->customMapsBrowser->SetupCustomMapEntries();
  std::vector<CustomMapEntry*> tiles = page->customMapsBrowser->GetComponentsInChildren<CustomMapEntry>(true);
  ASSERT_EQ(tiles.size(), 1u) << "the level folder's map is a tile";
  EXPECT_EQ(tiles[0]->entry.name, "Small Level");
  tiles[0]->Select();
  ASSERT_TRUE(page->StartGame());
  bool sawLoadingScreen = false;
  // Allows 1500 frames, or 25 simulated seconds. The scene name is sampled after each frame
  // because the loading screen is only passed through, and the wait ends early only once the game
  // scene, the game mode and a player with an actor are all there.
  for (int i = 0; i < 1500; ++i) {
    Frames(1);
    sawLoadingScreen |= Active() == "LoadingScreen";
    FpsActorController* player = FpsActorController::instance.get();
    if (Active() == "MapEditor-GameScene" && GameModeBase::instance && player && player->actor) break;
  }
  EXPECT_TRUE(sawLoadingScreen);
  ASSERT_EQ(Active(), "MapEditor-GameScene");
  ASSERT_TRUE(GameModeBase::instance) << "the match began";
  Frames(60);
  int w = 0, h = 0;
  const std::vector<Color32> px = ScreenCapture::ReadScreen(w, h);
  ASSERT_EQ(px.size(), static_cast<size_t>(W * H));
  int ground = 0;
  // A pixel counts when green beats both red and blue by more than 10: (90, 120, 60) counts, (100,
  // 105, 60) does not. More than 230400 / 20 = 11520 such pixels, 5% of the picture, must be
  // found.
  for (const Color32& c : px)
    if (c.g > c.r + 10 && c.g > c.b + 10) ++ground;  // the grass of the level's terrain
  EXPECT_GT(ground, W * H / 20) << "the level's ground is drawn";
}

}  // namespace
}  // namespace fp
