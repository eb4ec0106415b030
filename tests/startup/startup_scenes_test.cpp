/*
 * Checks start-up behaviour by what it leaves behind: scenes loaded, an overlay's alpha, the
 * cursor state and a stored count. Scenes are built by lambdas handed to SceneManager, and a
 * listener appends the name of each loaded scene to a list that tests compare as a whole, so a
 * wrong order or an extra load fails as well. Tests advance the engine with Step, which turns
 * waits into counted frames of known length.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/goto_menu.h"
#include "core/hide_mouse_at_start.h"
#include "core/restart_level.h"
#include "core/scene_splash.h"
#include "core/splash.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "engine/scene/scene.h"
#include "services/run_forever.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

class StartupScenes : public test::EngineTest {
 protected:
  void SetUp() override {
    // The base resets the engine, so it runs before the listener is added for this test.
    EngineTest::SetUp();
    loaded.clear();
    SceneManager::sceneLoaded().AddListener([this](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
  }
  std::vector<std::string> loaded;
};

TEST_F(StartupScenes, FirstSceneWaitsTwoFramesThenLoadsTheTitleStepByStep) {
  SceneManager::SetBuildList({
      {"First", [](Scene&) { GameObject::Create("Loader")->AddComponent<SceneSplash>(); }},
      {"GameLogin", [](Scene&) { GameObject::Create("Title"); }},
  });
  SceneManager::LoadScene("First");
  Step();
  ASSERT_EQ(loaded, (std::vector<std::string>{"First"}));
  Step(2);  // the two end-of-frame waits
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "First");
  // Nine frames have run since LoadScene by the end of this: one to begin, two of waiting and six
  // for the load.
  Step(6);  // the step-wise load
  EXPECT_EQ(loaded, (std::vector<std::string>{"First", "GameLogin"}));
}

class IntroTest : public StartupScenes {
 protected:
  // Returns with the intro one frame old and `loaded` emptied, so a name found there later comes
  // from a load after the intro's own.
  void LoadIntro(float duration) {
    SceneManager::SetBuildList({
        {"Intro",
         [duration](Scene&) {
           GameObject* go = GameObject::Create("Intro");
           go->AddComponent<GotoMenu>()->duration = duration;
           indicator = GameObject::Create("Loading");
           indicator->SetActive(false);
           go->GetComponent<GotoMenu>()->loadingIndicator = indicator;
         }},
        {"Next", [](Scene&) { GameObject::Create("Next"); }},
    });
    SceneManager::LoadScene("Intro");
    Step();
    // Kept across the load so the test can still read it after the intro scene is gone.
    SceneManager::DontDestroyOnLoad(indicator);
    loaded.clear();
  }
  // Static, so the scene-building lambda can assign it while capturing just `duration` and not the
  // fixture.
  static inline GameObject* indicator = nullptr;
};

TEST_F(IntroTest, MovesOnAfterItsDuration) {
  LoadIntro(1.0f);
  Step(45, 0.02f);  // 0.9 s
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(indicator->activeSelf());
  // With the 45 frames above this makes 55 x 0.02 s = 1.1 s, past the 1 s duration.
  Step(10, 0.02f);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
}

TEST_F(IntroTest, AKeyInTheFirstFrameSkipsAtOnce) {
  LoadIntro(10.0f);
  InputSimulator::PressKey(KeyCode::Space);
  Step(1);
  EXPECT_TRUE(indicator->activeSelf());
  Step(1);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
}

TEST_F(IntroTest, ATouchSkipsToo) {
  LoadIntro(10.0f);
  InputSimulator::BeginTouch(0, Vector2(10, 10));
  Step(2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Next"}));
}

TEST_F(StartupScenes, SplashOverlayFollowsTheIntroTimeline) {
  GameObject::Create("Intro")->AddComponent<GotoMenu>()->duration = 10.0f;
  auto* splash = GameObject::Create("Splash")->AddComponent<Splash>();
  Step(1, 0.0f);  // Start at time 0
  // Black for the first second, half way through the fade-in at 1.5 s, clear in the middle,
  // darkening from 8 s and black from 9 s.
  struct Case {
    float time;
    float alpha;
  };
  // Times must rise, because each step lasts the gap since the previous case: 0.5, 1.0, 3.5 s and
  // so on. The case at 8.0 s pins the last clear moment before the darkening.
  const Case cases[] = {{0.5f, 1.0f}, {1.5f, 0.5f}, {5.0f, 0.0f}, {8.0f, 0.0f}, {8.5f, 0.5f}, {9.0f, 1.0f}, {9.5f, 1.0f}};
  float now = 0.0f;
  for (const Case& c : cases) {
    Step(1, c.time - now);
    now = c.time;
    EXPECT_NEAR(splash->OverlayAlpha(), c.alpha, 1e-3f) << "at " << c.time << " s";
  }
}

TEST_F(StartupScenes, RestartLevelReloadsTheActiveSceneOnI) {
  SceneManager::SetBuildList({{"Level", [](Scene&) { GameObject::Create("L")->AddComponent<RestartLevel>(); }}});
  SceneManager::LoadScene("Level");
  Step();
  // Without this the first load's entry would stay in the list and the comparison below would see
  // "Level" twice.
  loaded.clear();
  InputSimulator::PressKey(KeyCode::I);
  Step(2);
  EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
}

TEST_F(StartupScenes, HideMouseAtStartLocksAndHidesTheCursor) {
  // Starting from the opposite state means the checks can pass only if the component changed both
  // settings.
  Cursor::SetLockState(CursorLockMode::None);
  Cursor::SetVisible(true);
  GameObject::Create("H")->AddComponent<HideMouseAtStart>();
  Step();
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());
}

TEST_F(StartupScenes, PrimaryKillCountIsCappedAtTwenty) {
  PlayerPrefs::Reload();
  PlayerPrefs::SetInt("PrimaryKill", 18);
  RunForever::SetPrimaryKillCount(1);
  EXPECT_EQ(PlayerPrefs::GetInt("PrimaryKill"), 19);
  // The argument is added to the stored count: 19 + 5 would be 24, so the cap leaves 20.
  RunForever::SetPrimaryKillCount(5);
  EXPECT_EQ(PlayerPrefs::GetInt("PrimaryKill"), 20);
}

}  // namespace
}  // namespace fp
