// The match HUD and the kill feed, made from the built-in HUD template and stepped headless.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/color_scheme.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/object/template_library.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_types.h"
#include "frontend/ingame_ui.h"
#include "frontend/kill_ifo.h"
#include "frontend/kill_ifo_ui.h"
#include "frontend/kill_indicator.h"
#include "frontend/kill_indicator_ui.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// Creates the HUD from the in-game template, calls its methods as the match would, and steps time
// by fixed amounts to check what fades, shrinks or expires. The HUD keeps state between calls,
// such as the last ammunition count, the kill streak and running timers, so the order of calls
// within a test matters. Kill points also go to the actor registry and the preferences. The kill
// feed comes with the same template, while the killer and victim list is put together by hand from
// two lines. Both feeds reuse a fixed set of lines in turn.
class IngameUiTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
  }
  // The options with only the two toggles the HUD reads, set as given.
  void SetToggles(bool hitmarkers, bool killIndicator) {
    // The options screen is built on the first call only, with its toggles parented before Options
    // is added and activated. Later calls just change the two values, so a test can switch an
    // option while the HUD is running.
    if (!options) {
      GameObject* go = GameObject::Create("Options");
      go->SetActive(false);
      for (auto id : {OptionToggle::Id::Hitmarkers, OptionToggle::Id::KillIndicator}) {
        GameObject* w = GameObject::Create(std::string(OptionToggle::IdName(id)));
        w->transform()->SetParent(go->transform(), false);
        w->AddComponent<OptionToggle>(id);
      }
      options = go->AddComponent<Options>();
      go->SetActive(true);
      Step();
    }
    options->toggles[OptionToggle::Id::Hitmarkers]->value = hitmarkers;
    options->toggles[OptionToggle::Id::KillIndicator]->value = killIndicator;
  }
  // Returns without stepping a frame, so tests can look at the HUD as creation left it. Tests that
  // only want the kill feed ignore the result.
  IngameUi* MakeHud() {
    const GameObject* t = TemplateLibrary::Find("Ingame UI");
    EXPECT_NE(t, nullptr);
    GameObject* go = Instantiate(t);
    return go->GetComponent<IngameUi>();
  }
  // The sprites carry no picture. The tests compare the pointers, and the names only tell the
  // icons apart.
  static std::vector<std::shared_ptr<Sprite>> Sprites(int n) {
    std::vector<std::shared_ptr<Sprite>> s;
    for (int i = 0; i < n; ++i) {
      s.push_back(std::make_shared<Sprite>());
      s.back()->name = "icon" + std::to_string(i);
    }
    return s;
  }
  // Null until the first SetToggles call, so tests that never call it run without an options
  // screen.
  Options* options = nullptr;
};

TEST_F(IngameUiTest, AmmunitionTextsFollowTheTable) {
  IngameUi* hud = MakeHud();
  struct Case {
    int loaded, spare;
    const char* loadedText;
    const char* spareText;
  };
  // A loaded count of -1 shows nothing, and a spare count of -2 shows the infinity sign. The rows
  // share one HUD and their order counts: the -3 row expects the sign that the -2 row before it
  // left behind.
  const Case cases[] = {
      {30, 120, "30", "/120"}, {-1, -1, "", ""}, {5, -2, "5", "/\u221e"}, {7, -3, "7", "/\u221e"}, {0, 0, "0", "/0"}};
  for (const Case& c : cases) {
    hud->SetAmmoText(c.loaded, c.spare);
    EXPECT_EQ(hud->currentAmmo->text(), c.loadedText) << c.loaded << " " << c.spare;
    EXPECT_EQ(hud->spareAmmo->text(), c.spareText) << c.loaded << " " << c.spare;  // -3 keeps the "/∞"
  }
  // The static variant writes to the two texts it is given, here the second pair on the HUD.
  IngameUi::SetBagAmmoText(12, -2, hud->PcurrentAmmo.get(), hud->PspareAmmo.get());
  EXPECT_EQ(hud->PcurrentAmmo->text(), "12");
  EXPECT_EQ(hud->PspareAmmo->text(), "/\u221e");
}

TEST_F(IngameUiTest, CrosshairGrowsOnlyForOneRoundAndClampsBetweenBaseAndTwicePlus) {
  IngameUi* hud = MakeHud();
  RectTransform* sight = hud->sightTexture.get();
  ASSERT_NE(sight, nullptr);
  // The sizes below are multiples of the width the HUD stored at creation, so the test does not
  // depend on the template's real size.
  const float base = hud->sightBaseWidth;
  ASSERT_GT(base, 0.0f);
  EXPECT_FLOAT_EQ(hud->sightBaseHeight, sight->sizeDelta().y);

  hud->SetAmmoText(30, 90);  // the first value never spreads it
  EXPECT_FLOAT_EQ(sight->sizeDelta().x, base);
  hud->SetAmmoText(29, 90);  // one round
  EXPECT_FLOAT_EQ(sight->sizeDelta().x, 1.3f * base);
  hud->SetAmmoText(27, 90);  // two rounds at once
  EXPECT_FLOAT_EQ(sight->sizeDelta().x, 1.3f * base);
  hud->SetAmmoText(30, 60);  // a reload
  EXPECT_FLOAT_EQ(sight->sizeDelta().x, 1.3f * base);

  // One 0.1 s frame takes away a tenth of the current width: 1.3 x 0.9 = 1.17 times the base.
  Step(1, 0.1f);  // shrinks by its own size x dt
  EXPECT_NEAR(sight->sizeDelta().x, 1.3f * base * 0.9f, 1e-3f);
  sight->SetSizeDelta(Vector2(5.0f * base, 5.0f * hud->sightBaseHeight));
  Step(1, 0.1f);  // clamped to 2.1 x base first
  EXPECT_NEAR(sight->sizeDelta().x, 2.1f * base * 0.9f, 1e-3f);
  EXPECT_NEAR(sight->sizeDelta().y, 2.1f * hud->sightBaseHeight * 0.9f, 1e-3f);
  // From 1.89 times the base, seven frames lead to about 0.904, which is below the base. The next
  // frame therefore starts from the base and ends at 0.9, and so does each one after it, so the
  // exact number of frames no longer matters.
  Step(20, 0.1f);  // below the base it starts again from the base
  EXPECT_NEAR(sight->sizeDelta().x, base * 0.9f, 1e-3f);
}

TEST_F(IngameUiTest, MatchClockCountsScaledSeconds) {
  // Minutes and seconds are not padded with zeros: 65 s is 1 minute and 5 seconds, written "1 :
  // 5".
  EXPECT_EQ(IngameUi::ClockText(65), "1 : 5");
  EXPECT_EQ(IngameUi::ClockText(600), "10 : 0");
  IngameUi* hud = MakeHud();
  // 131 frames of 0.5 s make 65.5 s, and the half second is dropped.
  Step(131, 0.5f);  // 65.5 s
  EXPECT_EQ(hud->gameTimeText->text(), "1 : 5");
}

TEST_F(IngameUiTest, KillPointsWriteTheLevelBlockAndThePreferences) {
  auto* registry = GameObject::Create("registry")->AddComponent<ActorManager>();
  // Ten points make a level. 25 points give level 2 with 5 left over, which is half a level: "50"
  // of "/ 100" and a bar filled to 0.5.
  registry->levelExp = 10;
  registry->killNumber = 25;
  registry->militaryRank = {"Private", "Corporal"};
  registry->militaryRankSprites = Sprites(2);
  // The level text comes from the points, not from this field, so it reads "Lv.2" while the badge
  // follows the 5.
  registry->playerLevel = 5;  // above the titles: the last badge
  IngameUi* hud = MakeHud();
  EXPECT_EQ(hud->playerLevel->text(), "Lv.2");
  EXPECT_EQ(hud->expNumber->text(), "50");
  EXPECT_EQ(hud->levelExpText->text(), "/ 100");
  EXPECT_FLOAT_EQ(hud->expImage->fillAmount(), 0.5f);
  EXPECT_EQ(hud->playerLevelImage->sprite, registry->militaryRankSprites[1]);

  // A marker text: it survives the two calls below, which shows that adding points does not write
  // this label again.
  hud->levelExpText->SetText("kept");
  hud->AddKillNumber(2);
  hud->AddKillNumber(3);  // 30 points: level 3
  // The text reads 2 after two calls, neither the 5 points added nor the total of 30.
  EXPECT_EQ(hud->killText->text(), "2");
  EXPECT_EQ(hud->playerLevel->text(), "Lv.3");
  EXPECT_EQ(hud->expNumber->text(), "0");
  EXPECT_EQ(hud->levelExpText->text(), "kept");
  EXPECT_EQ(registry->killNumber, 30);
  EXPECT_EQ(registry->playerLevel, 3);
  EXPECT_EQ(PlayerPrefs::GetInt("killNumber"), 30);
  EXPECT_EQ(PlayerPrefs::GetInt("playerLevel"), 3);
  // Level 3 is also above the two titles, so the badge stays at the last one.
  EXPECT_EQ(hud->playerLevelImage->sprite, registry->militaryRankSprites[1]);

  // Level 0 leaves the badge as it is.
  registry->playerLevel = 0;
  hud->playerLevelImage->sprite = nullptr;
  hud->UpdateContinuousKill(false);
  // Taking all 30 points away brings the level to 0, for which there is no badge to pick.
  hud->AddKillNumber(-30);
  EXPECT_EQ(hud->playerLevelImage->sprite, nullptr);
}

TEST_F(IngameUiTest, StreakIconsShowOnTheFirstSecondAndEveryOtherKillAndResetAfterTenSeconds) {
  IngameUi* hud = MakeHud();
  hud->continuousKillIcons = Sprites(4);
  hud->BombIcon = std::make_shared<Sprite>();
  Image* icon = hud->FixedKillImage.get();
  // Kill k (1-based) shows the icon index, or -1 for no new icon.
  const int expected[] = {0, 1, -1, 2, -1, 3, -1, 3, -1, 3};
  // Kill 1 shows icon 0, and each even kill k shows icon k / 2, held at the last of the four: kill
  // 4 gives 2, kill 6 gives 3, and kill 10 would give 5 but still shows 3. Other odd kills change
  // nothing.
  for (int k = 0; k < 10; ++k) {
    // Cleared before each kill, so an icon left from the kill before cannot pass for a new one.
    icon->sprite = nullptr;
    hud->UpdateContinuousKill(false);
    if (expected[k] < 0) EXPECT_EQ(icon->sprite, nullptr) << "kill " << k + 1;
    else EXPECT_EQ(icon->sprite, hud->continuousKillIcons[static_cast<size_t>(expected[k])]) << "kill " << k + 1;
    Step(1, 1.0f);  // a second between kills keeps the streak
  }
  EXPECT_EQ(hud->killStreakCount, 10);
  EXPECT_TRUE(icon->enabled());
  EXPECT_FLOAT_EQ(hud->killCanvaGroup->alpha, 0.0f) << "hidden 1.75 s after the last icon";

  // With the second stepped after the tenth kill, 12 s have now passed without one, which is
  // beyond the ten that end a streak.
  Step(11, 1.0f);
  EXPECT_EQ(hud->killStreakCount, 0);
  EXPECT_FALSE(icon->enabled());

  // An explosive kill that also starts a streak shows the streak icon; a later one the bomb.
  hud->UpdateContinuousKill(true);
  EXPECT_EQ(icon->sprite, hud->continuousKillIcons[0]);
  EXPECT_FLOAT_EQ(hud->killCanvaGroup->alpha, 1.0f);
  // This is kill 2 and shows icon 1. The explosive kill after it is the third, for which no streak
  // icon is due, so the bomb gets its turn.
  hud->UpdateContinuousKill(false);
  hud->UpdateContinuousKill(true);
  EXPECT_EQ(icon->sprite, hud->BombIcon);
  // Both explosive kills are counted, including the one that showed a streak icon instead of the
  // bomb.
  EXPECT_EQ(PlayerPrefs::GetInt("BombKill"), 2);
}

TEST_F(IngameUiTest, SquadLineTexts) {
  struct Case {
    int members;
    bool following, noPath;
    const char* text;
  };
  // The number shown leaves one member out, so three members read "SQUAD (2)". A single member is
  // no squad, whatever the two flags say.
  const Case cases[] = {{1, true, true, "NO SQUAD"},
                        {3, true, false, "SQUAD (2): FOLLOWING"},
                        {4, false, true, "SQUAD (3): HOLDING"},
                        {2, false, false, "SQUAD (1): MOVING"}};
  for (const Case& c : cases) EXPECT_EQ(IngameUi::SquadLine(c.members, c.following, c.noPath), c.text);
  IngameUi* hud = MakeHud();
  Step();
  EXPECT_FALSE(hud->squadText->enabled()) << "no player squad";
}

TEST_F(IngameUiTest, EndKeyTogglesTheHudUntilTheMatchIsOver) {
  IngameUi* hud = MakeHud();
  Step();
  hud->Show();
  ASSERT_TRUE(hud->canvas->enabled());
  // Each press and each release gets a frame of its own, so the HUD sees one key press per call
  // and the next call counts as a new one.
  auto pressEnd = [this] {
    InputSimulator::PressKey(KeyCode::End);
    Step();
    InputSimulator::ReleaseKey(KeyCode::End);
    Step();
  };
  pressEnd();
  EXPECT_TRUE(hud->forceHide);
  EXPECT_FALSE(hud->canvas->enabled());
  hud->Show();  // forced hidden: stays hidden
  EXPECT_FALSE(hud->canvas->enabled());
  pressEnd();
  EXPECT_FALSE(hud->forceHide);
  EXPECT_TRUE(hud->canvas->enabled());
  // Once the match is over the key is ignored: the HUD stays visible and forceHide stays false.
  GameManager::gameOver = true;
  pressEnd();
  EXPECT_FALSE(hud->forceHide);
  EXPECT_TRUE(hud->canvas->enabled());
}

TEST_F(IngameUiTest, VehicleBarFlashHidesTheBarAfterTwoSeconds) {
  IngameUi* hud = MakeHud();
  RawImage* bar = hud->vehicleHealth.get();
  EXPECT_FALSE(bar->enabled()) << "hidden at creation";
  IngameUi::FlashVehicleBar(0.5f);
  EXPECT_TRUE(bar->enabled());
  EXPECT_FLOAT_EQ(bar->rectTransform()->anchorMax().x, 0.5f);
  EXPECT_FLOAT_EQ(bar->uvRect.width, 4.5f);
  // 1 s passes before the bar is updated and 1.1 s after, 2.1 s since the flash began. Had the
  // update restarted the two seconds, the bar would still be visible at the end.
  Step(10, 0.1f);
  hud->ShowVehicleBar(0.7f, false);  // the flash keeps running
  Step(11, 0.1f);
  EXPECT_FALSE(bar->enabled());

  IngameUi::FlashVehicleBar(0.5f);
  Step(5, 0.1f);
  hud->ShowVehicleBar(0.9f, true);  // taking a seat stops the flash
  // 3 s is well past the end of the flash, so a timer still running would have hidden the bar by
  // now.
  Step(30, 0.1f);
  EXPECT_TRUE(bar->enabled());
  EXPECT_FLOAT_EQ(bar->rectTransform()->anchorMax().x, 0.9f);
}

TEST_F(IngameUiTest, HitMarkerObeysItsOptionAndItsTimer) {
  IngameUi* hud = MakeHud();
  SetToggles(false, true);
  IngameUi::Hit();
  Step();
  EXPECT_FALSE(hud->hitmarker->enabled());
  SetToggles(true, true);
  IngameUi::Hit();
  // The marker is looked at after 0.05 s, inside its 0.15 s, and again after 0.25 s in total.
  Step(1, 0.05f);
  EXPECT_TRUE(hud->hitmarker->enabled());
  EXPECT_TRUE(hud->hitSound->isPlaying());
  Step(4, 0.05f);
  EXPECT_FALSE(hud->hitmarker->enabled()) << "0.15 s";
}

TEST_F(IngameUiTest, KillFeedObeysItsOptionReusesLinesAndIgnoresMessagesAfterTheMatch) {
  MakeHud();
  KillIndicatorUi* feed = KillIndicatorUi::instance.get();
  ASSERT_NE(feed, nullptr);
  const size_t n = feed->lines.size();
  ASSERT_GE(n, 3u);
  SetToggles(true, false);
  KillIndicatorUi::ShowMessage("off");
  KillIndicatorUi::PlayKillChime();
  // With the option off a message does not even use up a line, so the index stays at 0.
  EXPECT_EQ(feed->index, 0);
  EXPECT_FALSE(feed->ma->isPlaying());

  SetToggles(true, true);
  for (size_t i = 0; i <= n; ++i) KillIndicatorUi::ShowMessage("kill " + std::to_string(i));
  KillIndicator* first = feed->lines[0].get();
  EXPECT_EQ(first->text->text(), "kill " + std::to_string(n)) << "the line after the last is the first again";
  EXPECT_EQ(first->transform()->GetSiblingIndex(), 0) << "moved to the top";
  EXPECT_EQ(feed->lines[1]->text->text(), "kill 1");
  KillIndicatorUi::PlayKillChime();
  EXPECT_TRUE(feed->ma->isPlaying());

  // The line wipes in over 0.2 s, holds and wipes out to the right.
  Step(1, 0.1f);
  // The first frame only starts the wipe. This one adds 0.1 s of the 0.2 s, so the mask stands at
  // half its width.
  Step(1, 0.1f);
  EXPECT_NEAR(first->mask->anchorMax().x, 0.5f, 1e-3f);
  EXPECT_TRUE(first->revealing);
  // 2.5 s is enough for the hold and the wipe out. The text's pivot is then at its right edge.
  Step(25, 0.1f);
  EXPECT_FALSE(first->revealing);
  EXPECT_FLOAT_EQ(first->text->rectTransform()->pivot().x, 1.0f);

  GameManager::gameOver = true;
  KillIndicatorUi::ShowMessage("late");
  EXPECT_NE(feed->lines[1]->text->text(), "late");
  KillIndicatorUi::Hide();
  EXPECT_FALSE(first->background->gameObject()->activeSelf());
}

TEST_F(IngameUiTest, ActorNamesAreWrappedInTheirTeamsColour) {
  MakeHud();
  GameObject* go = GameObject::Create("Garrett");
  // The actor is never switched on, because the feed only needs its name and team here.
  go->SetActive(false);
  auto* victim = go->AddComponent<Actor>();
  victim->team = 1;
  SetToggles(true, true);
  // The expected tag is built with the same white and 0.7 that the feed has to pass. A change of
  // either in the feed must be repeated here.
  const std::string tag = ColorScheme::RichTextColorTagOfTeam(1, Color::white(), 0.7f);
  EXPECT_EQ(KillIndicatorUi::ColoredName(victim), tag + "Garrett</color>");
  KillIndicatorUi::ShowActorMessage("Killed", victim);
  EXPECT_EQ(KillIndicatorUi::instance->lines[0]->text->text(), "Killed " + tag + "Garrett</color>");
}


TEST_F(IngameUiTest, KillerVictimLinesStayShownAndTheUsedLineMovesLast) {
  SetToggles(true, true);
  GameObject* pool = GameObject::CreateWith<RectTransform>("Kill Info");
  pool->SetActive(false);
  std::vector<KillIfo*> made;
  for (int i = 0; i < 2; ++i) {
    GameObject* lineGo = GameObject::CreateWith<RectTransform>("Line " + std::to_string(i));
    lineGo->transform()->SetParent(pool->transform(), false);
    auto* line = lineGo->AddComponent<KillIfo>();
    // Makes a part under the line of the current round, which the lambda reads through its
    // reference to lineGo.
    auto child = [&](const char* name) {
      GameObject* c = GameObject::CreateWith<RectTransform>(name);
      c->transform()->SetParent(lineGo->transform(), false);
      return c;
    };
    line->mask = static_cast<RectTransform*>(child("Mask")->transform());
    line->background = child("Background")->AddComponent<Image>();
    line->killertext = child("Killer")->AddComponent<Text>();
    line->victimtext = child("Victim")->AddComponent<Text>();
    line->Bg = child("Bg");
    made.push_back(line);
  }
  pool->AddComponent<KillIfoUi>();
  // The feed is switched on only after both lines have their parts. Activation hides each line's
  // Bg and collects the two lines.
  pool->SetActive(true);
  EXPECT_FALSE(made[0]->Bg->activeSelf());
  ASSERT_EQ(KillIfoUi::instance->lines.size(), 2u);

  KillIfoUi::ShowMessage("Ann", "Bob");
  EXPECT_EQ(made[0]->killertext->text(), "Ann");
  EXPECT_EQ(made[0]->victimtext->text(), "Bob");
  EXPECT_TRUE(made[0]->Bg->activeSelf());
  EXPECT_EQ(made[0]->transform()->GetSiblingIndex(), 1) << "moved last";
  KillIfoUi::ShowMessage("Cid", "Dan");
  KillIfoUi::ShowMessage("Eve", "Fay");  // the first line again
  EXPECT_EQ(made[0]->killertext->text(), "Eve");
  // 5 s is longer than a line of the other feed lasts, yet this one is still there at full width
  // until Hide is called.
  Step(50, 0.1f);
  EXPECT_TRUE(made[1]->background->gameObject()->activeSelf()) << "no routine hides it";
  EXPECT_FLOAT_EQ(made[1]->mask->anchorMax().x, 1.0f);
  KillIfoUi::Hide();
  EXPECT_FALSE(made[1]->background->gameObject()->activeSelf());
}

}  // namespace
}  // namespace fp
