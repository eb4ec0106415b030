/*
 * Checks the components that act on device limits and the quality option: object switching, frame
 * rate limit, memory size, recorded terrain values and stepwise resolution reduction. The tests
 * set the screen or option state first and then create the component, since it reads that state on
 * creation or in its first frame. Objects whose fields must be set beforehand are built inactive
 * and then activated. Resolution tests feed frame rate samples directly, so they don't depend on
 * real timing.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/detail_object_quality.h"
#include "core/framerate_limiter.h"
#include "core/quality_level_settings.h"
#include "core/quality_switcher.h"
#include "core/refresh_rate_text.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "engine/ui/text.h"
#include "options_fixture.h"

namespace fp::test {
namespace {

using DId = OptionDropdown::Id;

class QualityTest : public OptionsTest {
 protected:
  // A switcher made inactive so its fields are set before it is created.
  QualitySwitcher* MakeSwitcher(int hqLevel, bool withLq) {
    GameObject* go = GameObject::Create("switcher");
    go->SetActive(false);
    hq = GameObject::Create("hq");
    lq = withLq ? GameObject::Create("lq") : nullptr;
    auto* s = go->AddComponent<QualitySwitcher>();
    s->hqLevel = hqLevel;
    s->hqObject = hq;
    s->lqObject = lq;
    go->SetActive(true);
    return s;
  }
  // Replaced by each MakeSwitcher call, so they refer to the newest switcher's objects; lq is null
  // when the case has no low quality object.
  GameObject* hq = nullptr;
  GameObject* lq = nullptr;
};

TEST_F(QualityTest, SwitcherWithoutOptionsKeepsTheHighQualityObject) {
  QualitySwitcher* s = MakeSwitcher(5, true);
  EXPECT_TRUE(hq->activeSelf());
  EXPECT_FALSE(lq->activeSelf());
  EXPECT_EQ(s->activeObject.get(), hq);
}

TEST_F(QualityTest, SwitcherFollowsTheQualityOption) {
  struct Case {
    int quality, hqLevel;
    bool withLq, hqActive;
  };
  auto screen = BuildScreen();
  // A quality equal to hqLevel selects the high object and one level below selects the low one. In
  // the last case, 1 against 2 without a low object, nothing is active and activeObject is null.
  for (Case c : {Case{5, 5, true, true}, Case{4, 5, true, false}, Case{2, 2, true, true}, Case{1, 2, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.quality << " vs " << c.hqLevel);
    // Set before the switcher is made, because it picks its object on activation and no Step
    // follows.
    screen.options->dropdowns[DId::Quality]->value = c.quality;
    QualitySwitcher* s = MakeSwitcher(c.hqLevel, c.withLq);
    EXPECT_EQ(hq->activeSelf(), c.hqActive);
    if (c.withLq) {
      EXPECT_EQ(lq->activeSelf(), !c.hqActive);
      EXPECT_EQ(s->activeObject.get(), c.hqActive ? hq : lq);
    } else {
      EXPECT_EQ(s->activeObject.get(), c.hqActive ? hq : nullptr);
    }
  }
}

TEST_F(QualityTest, FramerateLimiterClampsTheRefreshRateAndTheLabelShowsIt) {
  struct Case {
    int hz, target;
  };
  // The target is held between 30 and 200, so 20 becomes 30 and 240 becomes 200. The label shows
  // the display's own rate, so it still reads 240 Hz where the target is 200.
  for (Case c : {Case{20, 30}, Case{30, 30}, Case{60, 60}, Case{144, 144}, Case{200, 200}, Case{240, 200}}) {
    Screen::SetRefreshRate(c.hz);
    GameObject* go = GameObject::CreateWith<RectTransform>("limiter");
    Text* text = go->AddComponent<Text>();
    go->AddComponent<RefreshRateText>();
    go->AddComponent<FramerateLimiter>();
    Step();
    EXPECT_EQ(Application::targetFrameRate(), c.target) << c.hz;
    EXPECT_EQ(text->text(), std::to_string(c.hz) + " Hz");
    Object::Destroy(go);
  }
}

// The device check reports the machine's memory in megabytes, as the system lists it.
TEST_F(QualityTest, AutoQualityCheckReadsTheSystemMemorySize) {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  long long kilobytes = 0;
  while (meminfo >> key && key != "MemTotal:") meminfo.ignore(256, '\n');
  ASSERT_EQ(key, "MemTotal:") << "no memory size in /proc/meminfo";
  meminfo >> kilobytes;
  // The file counts in kilobytes, so dividing by 1024 gives megabytes: 8388608 becomes 8192. The
  // tolerance of 1 allows for rounding to a whole number.
  EXPECT_NEAR(static_cast<double>(QualityLevelSettings::CheckAutoQualitySettings()), kilobytes / 1024.0, 1.0);
}

TEST_F(QualityTest, DetailObjectQualityRecordsTheTerrainsStartValues) {
  GameObject* go = GameObject::Create("terrain");
  go->SetActive(false);
  Terrain* t = go->AddComponent<Terrain>();
  t->detailObjectDensity = 0.7f;
  t->detailObjectDistance = 120.0f;
  auto* d = go->AddComponent<DetailObjectQuality>();
  go->SetActive(true);
  EXPECT_EQ(DetailObjectQuality::instance.get(), d);
  EXPECT_FLOAT_EQ(d->initialDetailDensity, 0.7f);
  EXPECT_FLOAT_EQ(d->initialDetailDistance, 120.0f);
  // Recording the start values must not change the terrain itself.
  EXPECT_FLOAT_EQ(t->detailObjectDensity, 0.7f);
}

TEST_F(QualityTest, DynamicResolutionStepsAreTenthsOfTheWidthAndTheFirstIsForcedAtStart) {
  Screen::SetResolution(1920, 1080, false);
  LogCapture log;
  auto* dr = GameObject::Create("dr")->AddComponent<DynamicResolution>();
  Step();
  // The steps are 90, 80 and 70 percent of 1920. The height keeps the ratio, 1728 * 1080 / 1920 =
  // 972, and full screen is turned on although the size was set with it off.
  EXPECT_EQ(dr->stepWidths, (std::array<int, 3>{1728, 1536, 1344}));
  EXPECT_EQ(Screen::width(), 1728);
  EXPECT_EQ(Screen::height(), 972);
  EXPECT_TRUE(Screen::fullScreen());
  EXPECT_TRUE(log.Contains("强制降低分辨率 目标分辨率为：1728 972  当前分辨率：1920 1080"));
}

TEST_F(QualityTest, DynamicResolutionDropsAStepAfterFiveLowSamplesThenEveryThree) {
  Screen::SetResolution(1920, 1080, false);
  auto* dr = GameObject::Create("dr")->AddComponent<DynamicResolution>();
  Step();
  ASSERT_EQ(Screen::width(), 1728);
  for (int i = 0; i < 4; ++i) dr->SampleFrameRate(30.0f);
  dr->SampleFrameRate(60.0f);  // a good sample starts the count again
  // Eight low samples have now been given, but the good one between them split the run into four
  // and four, so the width has not moved.
  for (int i = 0; i < 4; ++i) dr->SampleFrameRate(30.0f);
  EXPECT_EQ(Screen::width(), 1728);
  LogCapture log;
  dr->SampleFrameRate(49.0f);  // the fifth low sample in a row
  EXPECT_EQ(Screen::width(), 1536);
  EXPECT_EQ(Screen::height(), 864);
  EXPECT_TRUE(log.Contains("由于帧率太低，强制降低分辨率 目标分辨率为：1536 864  当前分辨率：1728 972"));
  EXPECT_EQ(dr->lowFrameRateSamples.size(), 2u);
  // Two samples stay after a step, so three more low ones make five again.
  dr->SampleFrameRate(10.0f);
  dr->SampleFrameRate(10.0f);
  EXPECT_EQ(Screen::width(), 1536);
  dr->SampleFrameRate(10.0f);
  EXPECT_EQ(Screen::width(), 1344);
  // Six samples would be enough for another drop, so this shows that the width stops at the third
  // step.
  for (int i = 0; i < 6; ++i) dr->SampleFrameRate(10.0f);  // already at the lowest step
  EXPECT_EQ(Screen::width(), 1344);
  dr->SampleFrameRate(50.0f);  // at the threshold counts as good
  EXPECT_TRUE(dr->lowFrameRateSamples.empty());
}

TEST_F(QualityTest, DynamicResolutionInALaterSceneMeasuresFromTheNativeSize) {
  Screen::SetResolution(1920, 1080, false);
  GameObject* first = GameObject::Create("dr");
  first->AddComponent<DynamicResolution>();
  Step();
  ASSERT_EQ(Screen::width(), 1728);
  // The screen is still at the reduced 1728 when the next component starts. Taking that as native
  // would give a first step of about 1555.
  Object::Destroy(first);
  SceneManager::LoadScene(1);
  Step();
  auto* again = GameObject::Create("dr")->AddComponent<DynamicResolution>();
  Step();
  EXPECT_EQ(again->stepWidths, (std::array<int, 3>{1728, 1536, 1344}));
  EXPECT_EQ(Screen::width(), 1728);  // not 90 % of 1728

  // A size chosen elsewhere (the options) becomes the new native size.
  Screen::SetResolution(1280, 720, true);
  auto* third = GameObject::Create("dr3")->AddComponent<DynamicResolution>();
  Step();
  EXPECT_EQ(third->stepWidths[0], 1152);
  EXPECT_EQ(Screen::width(), 1152);
  EXPECT_EQ(Screen::height(), 648);
}

}  // namespace
}  // namespace fp::test
