#pragma once
// A game test that starts where a player does: the built-in content loaded, the scene catalogue
// registered and the program booted from its first scene through the title, whose single-player
// button it presses, to the main menu. Path searches run on the frame's own thread, so a match
// started from here plays the same way on every run.

#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "modes/battle_result.h"
#include "services/scene_game_login.h"
#include "support/engine_fixture.h"
#include "support/frame_thread_paths.h"

namespace fp::test {

class MenuBootTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    SceneGameLogin::waitForPlayer = true;
    SceneManager::LoadScene(0);
    PressTitleButton("/Title Canvas/Offline");
    SceneGameLogin::waitForPlayer = false;  // later title visits go straight on
    for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, 1.0f / 60.0f);
  }
  // Waits on the title (which stays until a choice is made) and presses one of its buttons.
  void PressTitleButton(const char* path) {
    for (int i = 0; i < 600 && !InScene("GameLogin"); ++i) Engine::RunFrames(1, 1.0f / 60.0f);
    ASSERT_TRUE(InScene("GameLogin"));
    Engine::RunFrames(2, 1.0f / 60.0f);
    ASSERT_TRUE(InScene("GameLogin")) << "the title waits for the player";
    GameObject* go = GameObject::Find(path);
    ASSERT_NE(go, nullptr) << path << " is shown on the title";
    Button* button = go->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    button->Press();
  }
  static bool InScene(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
  }
  FrameThreadPaths framePaths;
};

}  // namespace fp::test
