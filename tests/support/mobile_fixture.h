#pragma once
// A clean mobile edition for each test: no profile object, the advert registry, plug-in and
// bridges forgotten, default mobile settings, empty preferences and a frozen date-time clock.
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

#include "ads/ad_mgr.h"
#include "ads/advert_panel.h"
#include "engine/mobile/advert_device.h"
#include "engine/mobile/date_time.h"
#include "engine/mobile/java_bridge.h"
#include "engine/mobile/mobile_settings.h"
#include "engine/prefs/player_prefs.h"
#include "services/config_dyncmic_client.h"
#include "services/daily_task_manager.h"
#include "services/reporter.h"
#include "services/run_forever.h"
#include "services/scene_game_login.h"
#include "services/shop_panel.h"
#include "engine/mobile/analytics_device.h"
#include "engine/mobile/system_browser.h"
#include "support/engine_fixture.h"

namespace fp::test {

// Every mobile service back to a new process's state.
inline void MobileTest_ResetAll() {
  SceneGameLogin::ResetProcessState();
  RunForever::ResetProcessState();
  ADMgr::ResetProcessState();
  DailyTaskManager::ResetTasks();
  AnalyticsDevice::Reset();
  SystemBrowser::Reset();
  Reporter::ResetCounts();
  ShopPanel::lastTip.clear();
  AdvertDevice::Reset();
  JavaBridge::Reset();
  MobileSettings::Reset();
  AdvertPanel::presentHeadless = false;
  PlayerPrefs::DeleteAll();
}

class MobileTest : public EngineTest {
 protected:
  // 2027-01-02 10:00:00 local time.
  static DateTime StartTime() { return DateTime::FromLocal(2027, 1, 2, 10, 0, 0); }

  // The engine's reset puts every mobile service and the clock back; the stored preferences are
  // emptied here.
  void SetUp() override {
    EngineTest::SetUp();
    PlayerPrefs::DeleteAll();
    DateTime::FreezeAt(StartTime().seconds());
  }
  void TearDown() override {
    EngineTest::TearDown();
    PlayerPrefs::DeleteAll();
  }
  static void ResetAll() { MobileTest_ResetAll(); }
  // Settings as a player's settings file would give them.
  static void UseSettings(const std::string& json) {
    MobileSettings s;
    std::string error;
    ASSERT_TRUE(MobileSettings::FromText(json, s, error)) << error;
    MobileSettings::Current() = s;
  }
  // Steps frames (sleeping a little, for the web request workers) until done() or ~3 s.
  bool StepUntil(const std::function<bool()>& done, float dt = 0.02f) {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      Step(1, dt);
      usleep(5000);
    }
    return done();
  }
  // Writes a file into the test's data folder and returns its path.
  std::string WriteFile(const std::string& name, const std::string& text) {
    const std::string path = dataDir() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

}  // namespace fp::test
