/*
 * Tests the title screen and its dialogs by calling component methods directly, without the built
 * title scene. Each test sets the conditions through MobileSettings, PlayerPrefs,
 * ConfigDyncmicClient or a RunForever flag, then steps frames so that start code and routines can
 * run. Results are read from recorded state such as SceneGameLogin::lastMessage, the Reporter
 * counts, the opened browser links and Tips::TipWord.
 */
#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "core/multi_lang_const.h"
#include "services/tip.h"
#include "services/tips.h"
#include "support/mobile_fixture.h"

namespace fp {
namespace {

class TitleDialogs : public test::MobileTest {};

TEST_F(TitleDialogs, TheOnlineModeOpensAfterTheConfiguredWinsAndNeedsTheNetwork) {
  SceneGameLogin* title = GameObject::Create("Title")->AddComponent<SceneGameLogin>();
  Step(1);
  title->OnClickOnLineMode();
  std::string expected = multiLangConst::GetValue("你好新兵，请在单人游戏中获取{0}场胜利再进入联网对战。");
  // The placeholder is three characters long and gives way to the number of wins needed, here 3.
  expected.replace(expected.find("{0}"), 3, "3");
  EXPECT_EQ(SceneGameLogin::lastMessage, expected);
  PlayerPrefs::SetInt("MatchCount", 3);
  // lastMessage is static and still holds the refusal. Clearing it makes an empty value below mean
  // that this click showed nothing.
  SceneGameLogin::lastMessage.clear();
  title->OnClickOnLineMode();
  EXPECT_EQ(SceneGameLogin::lastMessage, "");
  EXPECT_EQ(Reporter::Count("ev_Go0"), 1);
  // The stored wins still suffice here, so the refusal comes from the network check alone.
  MobileSettings::Current().network = NetworkState::None;
  title->OnClickOnLineMode();
  EXPECT_EQ(SceneGameLogin::lastMessage, multiLangConst::GetValue("无网络连接"));
}

TEST_F(TitleDialogs, TheTitleStartsTheProfileOnceAndReportsTheFirstVisit) {
  GameObject::Create("Title")->AddComponent<SceneGameLogin>();
  Step(1);
  ASSERT_TRUE(RunForever::ins);
  EXPECT_EQ(RunForever::ins->gameObject()->name(), "RunForever");
  EXPECT_EQ(Reporter::Count("scene_GameLogin1"), 1);
  EXPECT_EQ(Reporter::Count("scene_GameLogin"), 1);
  RunForever* first = RunForever::ins.get();
  // A second title finds the profile object in place and must keep it. Only the general visit
  // event is counted again.
  GameObject::Create("Title2")->AddComponent<SceneGameLogin>();
  Step(1);
  EXPECT_EQ(RunForever::ins.get(), first);
  EXPECT_EQ(Reporter::Count("scene_GameLogin1"), 1);
  EXPECT_EQ(Reporter::Count("scene_GameLogin"), 2);
}

TEST_F(TitleDialogs, ThePromotionPictureIsCachedUnderAHashedNameAndTheClickOpensOnlyHttps) {
  const std::string picture = WriteFile("promo.png", "not really a picture");
  // The address carries parent-directory steps and a backslash. The cache path must hold no ".."
  // and must begin with the data directory and the fixed prefix, which the rfind from position 0
  // checks.
  ConfigDyncmicClient::ins().newGameImageURL = "file://" + picture + "/../..\\evil";
  const std::string cache = SceneGameLogin::PromotionCachePath(ConfigDyncmicClient::ins().newGameImageURL);
  EXPECT_EQ(cache.find(".."), std::string::npos);
  EXPECT_EQ(cache.rfind(dataDir() + "/cache_new_game_", 0), 0u);
  // The address is set before the title exists, because the title fetches the picture by itself,
  // without a click. The fetch takes a number of frames, hence the wait for the file.
  ConfigDyncmicClient::ins().newGameImageURL = "file://" + picture;
  SceneGameLogin* title = GameObject::Create("Title")->AddComponent<SceneGameLogin>();
  const std::string cached = SceneGameLogin::PromotionCachePath("file://" + picture);
  ASSERT_TRUE(StepUntil([&] { return std::ifstream(cached).good(); }));
  // Both links are clicked, but only the https one reaches the browser; the file link is dropped.
  ConfigDyncmicClient::ins().newGameClickURL = "file:///etc/passwd";
  title->OnClickNewGame();
  ConfigDyncmicClient::ins().newGameClickURL = "https://example.invalid/new-game";
  title->OnClickNewGame();
  EXPECT_EQ(SystemBrowser::Opened(), (std::vector<std::string>{"https://example.invalid/new-game"}));
}

TEST_F(TitleDialogs, TheNoNetworkCountdownShowsNineToZeroThenReturnsToTheMenu) {
  Tips* tips = GameObject::Create("Tips")->AddComponent<Tips>();
  Step(1);
  tips->StartRoutine("ShowTipWord");
  std::vector<std::string> texts;
  Time::SetTimeScale(0.0f);  // real time: the pause does not hold it
  for (int i = 0; i < 600 && !tips->returnedToMenu; ++i) {
    // Only changes are recorded, so ten entries mean ten different texts. The first sample is
    // taken before any step, so the routine must set its first text as soon as it starts. 600
    // steps of 0.02 s leave 12 s for the whole count.
    if (texts.empty() || texts.back() != tips->TipWord) texts.push_back(tips->TipWord);
    Step(1, 0.02f);
  }
  Time::SetTimeScale(1.0f);
  ASSERT_TRUE(tips->returnedToMenu);
  ASSERT_EQ(texts.size(), 10u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(texts[static_cast<size_t>(i)], "游戏失败将退出（" + std::to_string(9 - i) + "s）...");
}

TEST_F(TitleDialogs, AReturningNetworkCancelsTheCountdown) {
  UseSettings(R"({"network": "none"})");
  Tips* tips = GameObject::Create("Tips")->AddComponent<Tips>();
  Step(1);
  // The two routines run side by side: one counts down and the other watches the network and can
  // stop the first.
  tips->StartRoutine("ShowTipWord");
  tips->StartRoutine("StopTipWord");
  LogCapture log;
  Step(150, 0.02f);  // 3 s
  MobileSettings::Current().network = NetworkState::WiFi;
  // 12 more seconds would be ample for the rest of the count, so a menu return that has still not
  // happened shows that the countdown was cancelled and is not merely late.
  Step(600, 0.02f);
  EXPECT_FALSE(tips->returnedToMenu);
  EXPECT_TRUE(log.Contains("当前没有联网，请您先联网后进行操作！"));
  EXPECT_TRUE(log.Contains("当前使用的是WIFI,请放心使用!"));
}

TEST_F(TitleDialogs, TheUpdateDialogShowsWhileAnUpdateIsRequired) {
  GameObject* bg = GameObject::Create("Bg");
  Tip* tip = GameObject::Create("Tip")->AddComponent<Tip>();
  tip->bg = Ref<GameObject>(bg);
  Step(1);
  EXPECT_FALSE(bg->activeSelf());
  // The background starts out active and the first step hid it, so Tip follows this flag in both
  // directions.
  RunForever::VersionOut = true;
  Step(1);
  EXPECT_TRUE(bg->activeSelf());
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

TEST_F(TitleDialogs, ThePlayersDeathWithoutNetworkStartsTheCountdown) {
  Tips* tips = GameObject::Create("Tips")->AddComponent<Tips>();
  Step(1);
  // The same call is made twice and only the network state differs, so the state at the moment of
  // death decides whether the countdown starts.
  RunForever::OnPlayerDeath();
  Step(1);
  EXPECT_EQ(tips->TipWord, "") << "with the network nothing starts";
  MobileSettings::Current().network = NetworkState::None;
  RunForever::OnPlayerDeath();
  Step(1);
  EXPECT_EQ(tips->TipWord, "游戏失败将退出（9s）...");
}

}  // namespace
}  // namespace fp
