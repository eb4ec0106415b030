// The map editor is reached from the main menu: the menu page's MAP EDITOR button opens the
// new-map generator scene, and its Exit button goes back to the menu.
#include <gtest/gtest.h>

#include <string>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/ui/generate_or_load_ui.h"
#include "engine/object/game_object.h"
#include "engine/runtime/engine.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "frontend/menus/main_menu.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Drives the real menu and generator scenes by pressing their buttons and running frames until the
// expected scene is active. The single test makes a round trip: it opens the menu page, follows
// its button to the generator, then leaves through the start screen's exit button.
class MenuEntryTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  static void Frames(int n) { Engine::RunFrames(n, 1.0f / 60.0f); }
  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
  // Tests the scene name before each frame, so it returns without running any when the scene is
  // already active, and gives up after n frames; the default 60 is one second of game time.
  static bool Until(const std::string& scene, int n = 60) {
    for (int i = 0; i < n && Active() != scene; ++i) Frames(1);
    return Active() == scene;
  }
};

TEST_F(MenuEntryTest, TheMenuPagesMapEditorButtonOpensTheGeneratorAndExitComesBack) {
  ASSERT_TRUE(SceneManager::LoadScene("MainMenu"));
  Frames(2);
  ASSERT_NE(MainMenu::instance.get(), nullptr);
  MainMenu::instance->OpenPageIndex(MainMenu::PAGE_MENU);
  // The page gets a frame to open before its button is looked up by object name.
  Frames(1);
  GameObject* go = GameObject::Find("Map Editor");
  ASSERT_NE(go, nullptr);
  Button* button = go->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  button->Press();
  ASSERT_TRUE(Until(MainMenu::MAP_EDITOR_SCENE)) << Active();
  Frames(2);
  auto* start = FindObjectOfType<GenerateOrLoadUI>(true);
  ASSERT_NE(start, nullptr);
  ASSERT_NE(start->buttonExit.get(), nullptr);
  start->buttonExit->Press();
  EXPECT_TRUE(Until("MainMenu")) << Active();
}

}  // namespace
}  // namespace fp
