/*
 * Plays the title through its built scene, pressing buttons by path and reading the text that
 * stands on the canvas. The fixture has already passed the title once and reached the main menu,
 * so the analytics record starts with one visit and one ev_Go0. Each test then changes the wait
 * flag or the network and runs frames of 1/60 s. GameObject::Find returning null serves as the
 * sign that an object is hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ad_mgr.h"
#include "engine/mobile/advert_device.h"
#include "engine/mobile/analytics_device.h"
#include "engine/mobile/mobile_settings.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "services/run_forever.h"
#include "services/scene_game_login.h"
#include "services/tips.h"
#include "support/menu_boot_fixture.h"

namespace fp {
namespace {

// The title scene built from its document, met the way a player meets it: the boot presses its
// single-player button; these tests visit it again with a player there to choose.
class TitleInterface : public test::MenuBootTest {
 protected:
  // A missing object or text gives a message naming the path, so a failed comparison says what was
  // absent and no null is followed.
  static std::string TextAt(const char* path) {
    GameObject* go = GameObject::Find(path);
    Text* t = go ? go->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<no text at " + std::string(path) + ">";
  }
  // Each comparison adds 0 or 1. The match is on the whole string, so "Event scene_GameLogin" does
  // not count "Event scene_GameLogin1".
  static int Calls(const std::string& call) {
    int n = 0;
    for (const std::string& c : AnalyticsDevice::Calls()) n += c == call;
    return n;
  }
  void Frames(int n) { Engine::RunFrames(n, 1.0f / 60.0f); }
};

TEST_F(TitleInterface, TheTitleWaitsForTheChoiceGatesTheOnlineModeAndGoesOnWithSinglePlayer) {
  ASSERT_TRUE(InScene("MainMenu"));
  EXPECT_EQ(Calls("Event ev_Go0"), 1) << "the boot went on through the single-player button";

  // The flag is set before the load so that it already holds when the title starts.
  SceneGameLogin::waitForPlayer = true;
  SceneManager::LoadScene("GameLogin");
  Frames(300);
  ASSERT_TRUE(InScene("GameLogin")) << "five seconds on, the title still waits";
  GameObject* ui = GameObject::Find("/Title Canvas");
  ASSERT_NE(ui, nullptr) << "the title interface is activated on start";

  // No stored wins and the packaged configuration's 3: the online button says so, every time.
  std::string gate = multiLangConst::GetValue("你好新兵，请在单人游戏中获取{0}场胜利再进入联网对战。");
  gate.replace(gate.find("{0}"), 3, "3");
  for (int tries = 0; tries < 3; ++tries) {
    PressTitleButton("/Title Canvas/Online");
    Frames(1);
    EXPECT_EQ(TextAt("/Title Canvas/Message"), gate) << "try " << tries;
  }
  MobileSettings::Current().network = NetworkState::None;
  PressTitleButton("/Title Canvas/Online");
  Frames(1);
  EXPECT_EQ(TextAt("/Title Canvas/Message"), multiLangConst::GetValue("无网络连接"));
  EXPECT_EQ(Calls("Event ev_Go0"), 1) << "the gate never opened";

  PressTitleButton("/Title Canvas/Offline");
  for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Frames(1);
  EXPECT_TRUE(InScene("MainMenu"));
  // One ev_Go0 came from the boot and one from the press just made; the four online presses in
  // between added none.
  EXPECT_EQ(Calls("Event ev_Go0"), 2);
  EXPECT_EQ(Calls("Event scene_GameLogin1"), 1);
  EXPECT_EQ(Calls("Event scene_GameLogin"), 2);
}

TEST_F(TitleInterface, TheNoNetworkDialogCountsNineToZeroOnScreenThenReturnsToTheMenu) {
  ASSERT_TRUE(InScene("MainMenu"));
  ASSERT_TRUE(Tips::instance) << "the title's no-network dialog outlives it";
  ASSERT_NE(GameObject::Find("/Tips Canvas"), nullptr);
  EXPECT_EQ(GameObject::Find("/Tips Canvas/Bg"), nullptr) << "hidden until a player dies without network";
  Tips* tips = Tips::instance.get();

  MobileSettings::Current().network = NetworkState::None;
  RunForever::OnPlayerDeath();
  std::vector<std::string> shown;
  // 60 * 12 frames are 12 s, enough for the ten texts, and the bound ends the loop if the return
  // never comes.
  for (int i = 0; i < 60 * 12 && !tips->returnedToMenu; ++i) {
    Frames(1);
    const std::string word = TextAt("/Tips Canvas/Bg/Word");
    // The check for Bg matters because TextAt answers with a non-empty message while the dialog is
    // hidden, and that would be recorded as a shown word.
    if (GameObject::Find("/Tips Canvas/Bg") && !word.empty() && (shown.empty() || shown.back() != word)) shown.push_back(word);
  }
  EXPECT_TRUE(tips->returnedToMenu) << "back to the main menu";
  ASSERT_EQ(shown.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(shown[static_cast<size_t>(i)], "游戏失败将退出（" + std::to_string(9 - i) + "s）...");
  // returnedToMenu tells only that the dialog has asked for the menu, so the test also waits for
  // the scene itself, with two more frames for the dialog to settle.
  for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Frames(1);
  Frames(2);
  EXPECT_TRUE(InScene("MainMenu"));
  EXPECT_EQ(GameObject::Find("/Tips Canvas/Bg"), nullptr) << "the dialog is hidden again";
}

}  // namespace
}  // namespace fp
