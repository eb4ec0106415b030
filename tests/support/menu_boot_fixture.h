#pragma once
// A game test that starts where a player does: the built-in content loaded, the scene catalogue
// registered and the program booted from its first scene to the main menu. Path searches run on
// the frame's own thread, so a match started from here plays the same way on every run.

#include <gtest/gtest.h>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "engine/scene/scene.h"
#include "modes/game_mode_base.h"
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
    BattleResult::PopResult();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, 1.0f / 60.0f);
  }
  void TearDown() override {
    BattleResult::PopResult();
    EngineTest::TearDown();
  }
  static bool InScene(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
  }
  FrameThreadPaths framePaths;
};

}  // namespace fp::test
