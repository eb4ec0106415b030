/*
 * Shows the title in an offscreen window and clicks its buttons with the pointer, so finding the
 * widget on screen is tested along with its action. The online button must show the refusal and
 * stay on the title; the single-player button must lead to the menu.
 */
#include <gtest/gtest.h>

#include "engine/object/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "services/run_forever.h"
#include "services/scene_game_login.h"
#include "support/offscreen_window_fixture.h"

namespace fp {
namespace {

// The title in a window, clicked with the pointer as a player clicks it.
class TitleWindowTest : public test::OffscreenWindowTest {
 protected:
  // No active scene counts as a plain no, so the waiting loops can ask at any frame.
  static bool InScene(const char* name) {
    Scene* s = SceneManager::GetActiveScene();
    return s && s->name() == name;
  }
  static Component* Widget(const char* path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->transform() : nullptr;
  }
};

TEST_F(TitleWindowTest, TheOnlineButtonShowsTheGateAndSinglePlayerGoesOnToTheMenu) {
  // Static state outlives a test, so both resets come first, before waitForPlayer is set, and
  // cannot clear it again.
  SceneGameLogin::ResetProcessState();
  RunForever::ResetProcessState();
  SceneGameLogin::waitForPlayer = true;
  SceneManager::LoadScene(0);
  for (int i = 0; i < 600 && !InScene("GameLogin"); ++i) Frames(1);
  Frames(30);
  ASSERT_TRUE(InScene("GameLogin"));

  Click(Widget("/Title Canvas/Online"));
  std::string gate = multiLangConst::GetValue("你好新兵，请在单人游戏中获取{0}场胜利再进入联网对战。");
  gate.replace(gate.find("{0}"), 3, "3");
  GameObject* message = GameObject::Find("/Title Canvas/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<Text>()->text(), gate);
  EXPECT_TRUE(InScene("GameLogin"));

  Click(Widget("/Title Canvas/Offline"));
  for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Frames(1);
  EXPECT_TRUE(InScene("MainMenu"));
}

}  // namespace
}  // namespace fp
