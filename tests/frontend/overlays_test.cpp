// The overlay message, the fades with their eye-lids, the respawn countdown and the damage tint,
// made from the built-in in-game UI template and stepped headless.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/object/template_library.h"
#include "engine/scene/find_objects.h"
#include "frontend/effect_ui.h"
#include "frontend/ingame_ui.h"
#include "frontend/loadout_ui.h"
#include "frontend/minimap_ui.h"
#include "frontend/overlay_ui.h"
#include "frontend/spawn_countdown_ui.h"
#include "frontend/take_damage_effect.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "services/reporter.h"
#include "services/umeng_sdk_host.h"
#include "support/engine_fixture.h"
#include "support/registry_fixture.h"

namespace fp {
namespace {

class SevenSecondsMode : public GameModeBase {
 public:
  int TimeToPlayerRespawn() override { return seconds; }
  bool ShowRemainingTimeToPlayerSpawn() override { return showTime; }
  int seconds = 7;
  bool showTime = true;
};

class OverlaysTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
  }
  void TearDown() override {
    GameManager::gameLanguage = "cn";
    test::EngineTest::TearDown();
  }
  GameObject* MakeUi() {
    const GameObject* t = TemplateLibrary::Find("Ingame UI");
    EXPECT_NE(t, nullptr);
    GameObject* ui = Instantiate(t);
    ui->SetActive(true);
    Step();
    return ui;
  }
};

TEST_F(OverlaysTest, TheOverlayTextShowsForItsSecondsWhileTheHudShows) {
  MakeUi();
  OverlayUi* overlay = OverlayUi::instance.get();
  ASSERT_NE(overlay, nullptr);
  IngameUi* hud = IngameUi::instance.get();
  ASSERT_NE(hud, nullptr);
  hud->canvas->SetEnabled(true);
  Step();
  EXPECT_TRUE(overlay->canvas->enabled()) << "the overlay follows the HUD's canvas";
  EXPECT_FALSE(overlay->overlayText->enabled());

  OverlayUi::ShowOverlayText("FOUND A TAPE!", 1.0f);
  Step();
  EXPECT_EQ(overlay->overlayText->text(), "FOUND A TAPE!");
  EXPECT_TRUE(overlay->overlayText->enabled());
  EXPECT_TRUE(overlay->image->activeSelf());
  Step(45);  // 0.9 s
  EXPECT_TRUE(overlay->overlayText->enabled());
  Step(10);
  EXPECT_FALSE(overlay->overlayText->enabled()) << "its time ran out";
  EXPECT_FALSE(overlay->image->activeSelf());

  OverlayUi::ShowOverlayText("nothing", 0.0f);
  Step();
  EXPECT_FALSE(overlay->overlayText->enabled()) << "0 s shows nothing";

  hud->canvas->SetEnabled(false);
  Step();
  EXPECT_FALSE(overlay->canvas->enabled());

  overlay->ShowCountDownText();
  EXPECT_TRUE(overlay->countDown->activeSelf());
  Step(295);  // 5.9 s
  EXPECT_TRUE(overlay->countDown->activeSelf());
  Step(10);
  EXPECT_FALSE(overlay->countDown->activeSelf()) << "the countdown picture goes after 6 s";
}

TEST_F(OverlaysTest, FadesCoverAndUncoverTheScreenAndTheEyeLidsFollowTheirType) {
  MakeUi();
  EffectUi* fx = EffectUi::instance.get();
  ASSERT_NE(fx, nullptr);
  RawImage* fade = fx->fadeImage.get();
  ASSERT_NE(fade, nullptr);
  EffectUi::Clear();
  Step();
  EXPECT_FALSE(fade->enabled()) << "a finished fade-in leaves the screen uncovered";

  // A full-screen fade-out to red: the colour at once, the alpha over the duration, covered after.
  EffectUi::FadeOut(EffectUi::FadeType::FullScreen, 1.0f, Color(1, 0, 0, 1));
  EXPECT_EQ(fx->fadeGraphics.size(), 3u);
  Step(25);
  EXPECT_TRUE(fade->enabled());
  EXPECT_NEAR(fade->drawColor().r, 1.0f, 1e-4f);
  EXPECT_NEAR(fade->drawColor().g, 0.0f, 1e-4f);
  EXPECT_NEAR(fade->tint().a, 0.5f, 0.05f);
  Step(40);
  EXPECT_TRUE(fade->enabled()) << "after a fade-out the screen stays covered";
  EXPECT_NEAR(fade->tint().a, 1.0f, 1e-4f);
  EXPECT_FALSE(fx->eyeLidParent->gameObject()->activeSelf()) << "a full-screen fade leaves the eye-lids open";

  // Clear uncovers it in the same frame.
  EffectUi::Clear();
  EXPECT_FALSE(fade->enabled());
  EXPECT_NEAR(fade->tint().a, 0.0f, 1e-4f);

  // An eye fade-out closes the lids to a scale of 0.1 and leaves them closed.
  EffectUi::FadeOut(EffectUi::FadeType::Eye, 0.5f, Color::black());
  Step(5);
  EXPECT_TRUE(fx->eyeLidParent->gameObject()->activeSelf());
  EXPECT_GT(fx->eyeLidParent->localScale().y, 0.5f);
  EXPECT_FALSE(fade->enabled()) << "an eye fade does not cover the screen";
  Step(40);
  EXPECT_TRUE(fx->eyeLidParent->gameObject()->activeSelf());
  EXPECT_NEAR(fx->eyeLidParent->localScale().y, 0.1f, 1e-5f);
  EXPECT_EQ(fx->eyeLidTop->anchorMin(), Vector2(0, 0));
  EXPECT_EQ(fx->eyeLidBottom->anchorMin(), Vector2(0, 1));

  // A full-screen fade after an eye fade follows the previous type: no alpha change.
  EffectUi::FadeOut(EffectUi::FadeType::FullScreen, 0.5f, Color::black());
  Step(40);
  EXPECT_TRUE(fade->enabled());
  EXPECT_NEAR(fade->tint().a, 0.0f, 1e-4f) << "the image's alpha did not fade";
  // An eye fade-in opens the lids and hides them at its end.
  EffectUi::FadeIn(EffectUi::FadeType::Eye, 0.5f, Color::black());
  Step(40);
  EXPECT_FALSE(fx->eyeLidParent->gameObject()->activeSelf());
  EXPECT_FALSE(fade->enabled());
}

TEST_F(OverlaysTest, TheRespawnCountdownNamesThePointAndTheSecondsInEachLanguage) {
  // The analytics host of the title scene: without one no event is sent.
  GameObject::Create("Analytics")->AddComponent<UmengSDKHost>();
  SpawnPoint* point = GameObject::Create("Village")->AddComponent<SpawnPoint>();
  point->owner = 0;
  point->shortName = "VILLAGE";
  test::MakeRegistry();
  SevenSecondsMode* mode = GameObject::Create("Mode")->AddComponent<SevenSecondsMode>();
  MakeUi();
  Actor* player = test::LightSoldier(0, {0, 0, 0}, false);
  FpsActorController::instance->actor = player;
  SpawnCountdownUi* countdown = SpawnCountdownUi::instance.get();
  ASSERT_NE(countdown, nullptr);
  Step();
  EXPECT_FALSE(countdown->canvas->enabled()) << "hidden while the player lives";

  player->dead = true;
  SpawnCountdownUi::OnDeath();
  MinimapUi::instance->chosenSpawnPoint = point;
  // The player's controller names a point once the loadout screen was open and the player asked to
  // spawn.
  GameObject* loadoutGo = GameObject::Create("Loadout");
  Canvas* loadoutCanvas = loadoutGo->AddComponent<Canvas>();
  LoadoutUi* loadout = loadoutGo->AddComponent<LoadoutUi>();
  loadout->canvas = loadoutCanvas;
  loadoutCanvas->SetEnabled(false);
  Step();
  loadout->hasBeenOpened = true;
  FpsActorController::instance->readyToSpawn = true;
  const struct {
    const char* language;
    const char* text;
  } cases[] = {{"en", "Will resurrect at the VILLAGE in 7 seconds"},
               {"cn", "即将在 VILLAGE 复活  倒计时 7"},
               {"ft", "即将在 VILLAGE 复活  倒计时 7"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    GameManager::gameLanguage = c.language;
    const int reported = Reporter::Count("ev_ADInterstitial");
    Step(3);
    EXPECT_TRUE(countdown->canvas->enabled());
    EXPECT_TRUE(countdown->respawnTimeText->enabled());
    EXPECT_TRUE(countdown->respawnPanel->activeSelf());
    EXPECT_EQ(countdown->respawnTimeText->text(), c.text);
    EXPECT_EQ(countdown->respawnTimeBigText->text(), "7");
    EXPECT_FLOAT_EQ(countdown->respawnImage->fillAmount(), 0.7f);
    EXPECT_FALSE(countdown->respawnHintText->enabled()) << "the point is the team's";
    EXPECT_EQ(Reporter::Count("ev_ADInterstitial"), reported + 3) << "one event per frame shown";
  }

  // The point falls: after 5 s the hint shows, but only once the loadout screen has been opened
  // (here as if it never was).
  point->owner = 1;
  loadout->hasBeenOpened = false;
  Step(260);
  EXPECT_FALSE(countdown->respawnTimeText->enabled());
  EXPECT_FALSE(countdown->respawnPanel->activeSelf());
  EXPECT_FALSE(countdown->respawnHintText->enabled()) << "no hint before the loadout screen was opened";
  LoadoutUi::Show(true);
  Step();
  EXPECT_FALSE(countdown->canvas->enabled()) << "hidden while the loadout screen is open";
  LoadoutUi::Hide();
  Step();
  EXPECT_TRUE(countdown->canvas->enabled());
  EXPECT_TRUE(countdown->respawnHintText->enabled());

  // A mode without the default respawn hides it all.
  mode->allowDefaultRespawn = false;
  Step();
  EXPECT_FALSE(countdown->canvas->enabled());
}

TEST_F(OverlaysTest, TheDamageTintFlashesInItsColourAndFadesOut) {
  MakeUi();
  Step(40);  // the start's flash is over
  TakeDamageEffect* fx = nullptr;
  for (TakeDamageEffect* e : FindObjectsOfType<TakeDamageEffect>()) fx = e;
  ASSERT_NE(fx, nullptr);
  Image* image = fx->image.get();
  ASSERT_NE(image, nullptr);
  EXPECT_FALSE(image->enabled());
  EXPECT_EQ(image->color(), Color::clear());

  for (bool red : {true, false}) {
    SCOPED_TRACE(red ? "red" : "blue");
    TakeDamageEffect::Play(red);
    const Color tint = red ? Color(0.7f, 0, 0, 1) : Color(0, 0, 0.7f, 1);
    Step();
    EXPECT_TRUE(image->enabled());
    // 1 s of flash over the template's 0.5 s: full tint until the remaining time drops below 0.5 s.
    EXPECT_EQ(image->color(), tint);
    Step(35);  // 0.72 s: 0.28 s remain
    EXPECT_TRUE(image->enabled());
    EXPECT_NEAR(image->color().a, 0.28f / 0.5f, 0.03f);
    Step(20);
    EXPECT_FALSE(image->enabled());
    EXPECT_EQ(image->color(), Color::clear());
  }
}

}  // namespace
}  // namespace fp
