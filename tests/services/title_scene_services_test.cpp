/*
 * Checks which objects the title scene leaves running after the game has gone on to the main menu:
 * the profile, the advert managers and the daily tasks. The fixture's boot is the first visit; the
 * test then waits for the configuration, loads the title again and makes sure that nothing was
 * duplicated.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "ads/ad_mgr.h"
#include "ads/ad_mgr_listener.h"
#include "ads/google_ad_mob_manager.h"
#include "engine/mobile/advert_device.h"
#include "engine/object/game_object.h"
#include "engine/scene/find_objects.h"
#include "services/config_dyncmic_client.h"
#include "services/run_forever.h"
#include "services/scene_game_login.h"
#include "services/daily_task_manager.h"
#include "services/umeng_sdk_host.h"
#include "engine/mobile/analytics_device.h"
#include "support/menu_boot_fixture.h"

namespace fp {
namespace {

class TitleSceneServices : public test::MenuBootTest {
 protected:
  // The short sleep gives the configuration read real time, not just frames; 600 rounds allow at
  // least 1.2 s. The null test covers frames before the profile exists. Running out of rounds is
  // silent, so the caller must check configReads itself.
  void WaitForConfig() {
    for (int i = 0; i < 600 && (!RunForever::ins || RunForever::ins->configReads == 0); ++i) {
      Engine::RunFrames(1, 1.0f / 60.0f);
      usleep(2000);
    }
  }
};

TEST_F(TitleSceneServices, TheTitleSceneStartsTheProfileObjectAndTheAdvertsThatOutliveIt) {
  ASSERT_TRUE(InScene("MainMenu"));
  ASSERT_TRUE(RunForever::ins);
  EXPECT_NE(ADMgr::Instance(), nullptr);
  EXPECT_NE(ADMgrListener::Instance(), nullptr);
  WaitForConfig();
  ASSERT_EQ(RunForever::ins->configReads, 1);
  EXPECT_FALSE(RunForever::NetError);
  EXPECT_EQ(ConfigDyncmicClient::GetLimitTimes("AK47自动步枪"), 0) << "the packaged configuration is current";
  EXPECT_TRUE(GoogleAdMobManager::Exists()) << "the registry exists, so the live advert manager is initialised";

  // The title scene again (the touch controls' way back): the first profile object stays.
  RunForever* first = RunForever::ins.get();
  SceneManager::LoadScene("GameLogin");
  for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, 1.0f / 60.0f);
  Engine::RunFrames(2, 1.0f / 60.0f);
  ASSERT_TRUE(InScene("MainMenu"));
  // The pointer shows that the first profile is still the current one; the counts also catch a
  // second object living beside it.
  EXPECT_EQ(RunForever::ins.get(), first);
  EXPECT_EQ(FindObjectsOfType<RunForever>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<ADMgr>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<ADMgrListener>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<DailyTaskManager>().size(), 1u);
  int first_visit = 0, visits = 0;
  for (const std::string& c : AnalyticsDevice::Calls()) {
    // The comparison is on the whole string because one event name is the beginning of the other.
    first_visit += c == "Event scene_GameLogin1";
    visits += c == "Event scene_GameLogin";
  }
  EXPECT_EQ(first_visit, 1) << "the second visit reports only scene_GameLogin";
  EXPECT_EQ(visits, 2);
  EXPECT_EQ(AnalyticsDevice::StartCount(), 1);
}

}  // namespace
}  // namespace fp
