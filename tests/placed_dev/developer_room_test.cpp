// The developer room as the program opens it from the menu (--scene DeveloperTools): no match
// starts there, the managers stay the menu's, and its developer tools run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base_dummy_obj.h"
#include "core/detail_object_quality.h"
#include "core/dynamic_resolution.h"
#include "core/framerate_limiter.h"
#include "core/game_manager.h"
#include "core/object_options_toggler.h"
#include "core/options.h"
#include "core/test_s_math.h"
#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/render/screen.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "support/menu_boot_fixture.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class DeveloperRoomTest : public MenuBootTest {
 protected:
  void SetUp() override {
    MenuBootTest::SetUp();
    ASSERT_TRUE(InScene("MainMenu"));
    width = Screen::width();
    height = Screen::height();
    fullScreen = Screen::fullScreen();
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e.message); });
  }
  void TearDown() override {
    Log::RemoveSink(logId);
    InputSimulator::Clear();
    Screen::SetResolution(width, height, fullScreen);
    DynamicResolution::ResetNativeSize();
    MenuBootTest::TearDown();
  }
  void OpenRoom() {
    ASSERT_TRUE(SceneManager::LoadScene("DeveloperTools"));
    for (int i = 0; i < 120 && !InScene("DeveloperTools"); ++i) Engine::RunFrames(1, STEP);
    ASSERT_TRUE(InScene("DeveloperTools"));
  }
  int Logged(const std::string& line) const {
    int n = 0;
    for (const std::string& l : logs) n += l == line;
    return n;
  }
  int width = 0, height = 0;
  bool fullScreen = false;
  int logId = -1;
  std::vector<std::string> logs;
};

TEST_F(DeveloperRoomTest, TheRoomStartsNoMatchAndItsToolsRun) {
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  OpenRoom();
  Engine::RunFrames(2, STEP);
  EXPECT_FALSE(GameManager::IsIngame()) << "the room is no gameplay scene";
  EXPECT_FALSE(gm->ingame);
  EXPECT_EQ(FindObjectsOfType<GameManager>().size(), 1u) << "the level tester finds the managers and adds none";
  EXPECT_EQ(GameManager::instance.get(), gm);

  // The segment probe: the point of (-4, 1, 6)..(4, 1, 6) closest to (1, 3, 8).
  TestSMath* probe = FindObjectOfType<TestSMath>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->closest, Vector3(1, 1, 6));

  // The terrain's detail values as the room sets them.
  DetailObjectQuality* detail = DetailObjectQuality::instance.get();
  ASSERT_NE(detail, nullptr);
  EXPECT_FLOAT_EQ(detail->initialDetailDensity, 0.8f);
  EXPECT_FLOAT_EQ(detail->initialDetailDistance, 60.0f);

  // The timed tools: the override after 0.5 s, the front-line answer after 1 s, the animation
  // trigger's line once a second.
  EXPECT_EQ(Logged("Override"), 0);
  Engine::RunFrames(36, STEP);  // 0.6 s in
  EXPECT_EQ(Logged("Override"), 1);
  EXPECT_EQ(Logged("Is frontline? False"), 0);
  EXPECT_EQ(Logged("1111111111"), 0);
  Engine::RunFrames(30, STEP);  // 1.1 s
  EXPECT_EQ(Logged("Is frontline? False"), 1) << "a lone capture point is no front line";
  EXPECT_EQ(Logged("1111111111"), 1);
  Engine::RunFrames(60, STEP);  // 2.1 s
  EXPECT_EQ(Logged("1111111111"), 2);
  EXPECT_EQ(Logged("Override"), 1);
  EXPECT_EQ(Logged("Is frontline? False"), 1);

  BaseDummyObj* dummy = FindObjectOfType<BaseDummyObj>();
  ASSERT_NE(dummy, nullptr);
  dummy->SetName("Renamed dummy");
  EXPECT_EQ(dummy->gameObject()->name(), "Renamed dummy");

  // I reloads the room: a fresh dummy under its own name, still no match.
  InputSimulator::PressKey(KeyCode::I);
  Engine::RunFrames(1, STEP);
  InputSimulator::ReleaseKey(KeyCode::I);
  for (int i = 0; i < 10 && FindObjectOfType<BaseDummyObj>() && FindObjectOfType<BaseDummyObj>()->gameObject()->name() != "Dummy"; ++i)
    Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("DeveloperTools"));
  ASSERT_NE(FindObjectOfType<BaseDummyObj>(), nullptr);
  EXPECT_EQ(FindObjectOfType<BaseDummyObj>()->gameObject()->name(), "Dummy");
  EXPECT_FALSE(gm->ingame);
}

// The display corner: the screen drops to 90 % of its width at the same aspect, and the frame rate
// is capped at the refresh rate exactly while the LimitFramerate option is on.
TEST_F(DeveloperRoomTest, TheDisplayCornerStepsTheResolutionAndFollowsTheFrameRateOption) {
  const int w = Screen::width(), h = Screen::height();
  ASSERT_GT(w, 0);
  OptionToggle* limit = Options::instance->toggles.at(OptionToggle::Id::LimitFramerate).get();
  ASSERT_NE(limit, nullptr);
  for (bool on : {true, false}) {
    limit->SetValue(on);
    Application::SetTargetFrameRate(-1);
    OpenRoom();
    Engine::RunFrames(2, STEP);
    ObjectOptionsToggler* toggler = FindObjectOfType<ObjectOptionsToggler>();
    ASSERT_NE(toggler, nullptr);
    GameObject* limiter = toggler->trueObject.get();
    ASSERT_NE(limiter, nullptr);
    ASSERT_NE(limiter->GetComponent<FramerateLimiter>(), nullptr);
    EXPECT_EQ(limiter->activeSelf(), on);
    if (on) EXPECT_EQ(Application::targetFrameRate(), std::clamp(Screen::currentResolution().refreshRate, 30, 200));
    // Measured from the size before the first step, so a second visit keeps 90 %.
    EXPECT_EQ(Screen::width(), w - static_cast<int>(w * 0.1)) << on;
    EXPECT_EQ(Screen::height(), h * (w - static_cast<int>(w * 0.1)) / w) << on;
    EXPECT_TRUE(Screen::fullScreen());
  }
}

}  // namespace
}  // namespace fp::test
