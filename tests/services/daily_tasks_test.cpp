/*
 * Checks the daily tasks: progress, claims, their storage across restarts and the change of day,
 * the claim doubled by an advert, and the separate watcher that clears the league counters. The
 * task list is static and mirrored in PlayerPrefs, so a restart is played by removing the manager,
 * resetting the list and letting a new manager read the stored values. Tests move the DateTime
 * clock by hand and use Step to let frames, timers and adverts run.
 */
#include <gtest/gtest.h>

#include "ads/google_ad_mob_manager.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "core/multi_lang_const.h"
#include "services/daily_mgr.h"
#include "services/daily_task_panel.h"
#include "support/mobile_fixture.h"

namespace fp {
namespace {

using K = DailyTaskManager::DailyTaskType;

class DailyTasks : public test::MobileTest {
 protected:
  // The game starting: a fresh task list and its manager (the process starts again).
  DailyTaskManager* Start() {
    // The old manager is destroyed at once, not at the end of a frame, so the new one does not
    // meet a living instance.
    if (DailyTaskManager* m = DailyTaskManager::instance.get()) Object::DestroyImmediate(m->gameObject());
    DailyTaskManager::ResetTasks();
    DailyTaskManager* m = GameObject::Create("Tasks")->AddComponent<DailyTaskManager>();
    Step(1);
    return m;
  }
  // A reference into the live list, so each call sees the current progress.
  static DailyTask& Task(int i) { return DailyTaskManager::dailyTasks()[static_cast<size_t>(i)]; }
};

TEST_F(DailyTasks, TheSixTasksInOrder) {
  const auto& t = DailyTaskManager::dailyTasks();
  ASSERT_EQ(t.size(), 6u);
  EXPECT_EQ(t[0].taskName, "每天登录奖励");
  EXPECT_EQ(t[1].targetProgress, 10);
  EXPECT_EQ(t[2].rewardNum, 200);
  EXPECT_EQ(t[3].taskType, K::WatchCoinAd);
  EXPECT_EQ(t[4].targetProgress, 50);
  EXPECT_EQ(t[5].rewardNum, 500);
  EXPECT_EQ(t[5].taskType, K::Pay);
}

TEST_F(DailyTasks, KillsAdvanceBothKillTasksAndProgressKeepsCountingPastTheTarget) {
  Start();
  DailyTaskManager::AddTaskProgress(K::DefeatEnemy, 1);
  DailyTaskManager::AddTaskProgress(K::DefeatEnemy, 1);
  // One report reaches each task of its type: task 1 with a target of 10 and task 4 with a target
  // of 50.
  EXPECT_EQ(Task(1).progress, 2);
  EXPECT_EQ(Task(4).progress, 2);
  EXPECT_EQ(Task(0).progress, 0);
  EXPECT_EQ(Task(1).ProgressText(), "<color=red>2</color>/10");
  for (int i = 0; i < 10; ++i) DailyTaskManager::AddTaskProgress(K::DefeatEnemy, 1);
  // 2 + 10 = 12: past task 1's target, where counting goes on, but short of task 4's 50. The
  // stored value is not capped either.
  EXPECT_EQ(Task(1).progress, 12);
  EXPECT_TRUE(Task(1).isFinished);
  EXPECT_FALSE(Task(4).isFinished);
  EXPECT_EQ(PlayerPrefs::GetInt("DailyTask1"), 12);
  EXPECT_EQ(Task(1).ProgressText(), "<color=#5F5F60>" + multiLangConst::GetValue("已完成") + "</color>");
}

TEST_F(DailyTasks, ASameDayRestartKeepsProgressAndClaimsAndTheNextDayResetsThem) {
  Start();
  DailyTaskManager::AddTaskProgress(K::Register, 1);
  DailyTaskManager::AddTaskProgress(K::DefeatEnemy, 3);
  ASSERT_TRUE(DailyTaskManager::GetReward(0, false));
  EXPECT_EQ(GameManager::GetCoin(), 50);
  DateTime::Advance(13 * 3600);  // 23:00 the same day
  Start();
  EXPECT_EQ(Task(1).progress, 3);
  EXPECT_TRUE(Task(0).isFinished);
  EXPECT_TRUE(Task(0).rewarded);
  EXPECT_FALSE(DailyTaskManager::GetReward(0, false)) << "claimed once a day";
  EXPECT_EQ(GameManager::GetCoin(), 50);
  // Only 15 hours have passed since the first start, but midnight lies between, so the calendar
  // day decides and not a span of 24 hours.
  DateTime::Advance(2 * 3600);  // 01:00 the next day
  Start();
  for (const DailyTask& t : DailyTaskManager::dailyTasks()) {
    EXPECT_EQ(t.progress, 0) << t.taskName;
    EXPECT_FALSE(t.rewarded) << t.taskName;
  }
  // The fallback of -1 tells a stored zero from a missing key: the reset writes zeros.
  EXPECT_EQ(PlayerPrefs::GetInt("DailyTask1", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("DailyTaskRewarded_0", -1), 0);
}

TEST_F(DailyTasks, AnUnreadableLastLoginStartsAfreshWithoutKeepingTheManager) {
  PlayerPrefs::SetString("LastLoginTime", "yesterday-ish");
  // Progress stored beside a day that cannot be read is dropped, since nothing shows that it
  // belongs to today.
  PlayerPrefs::SetInt("DailyTask1", 7);
  LogCapture log;
  Start();
  EXPECT_EQ(Task(1).progress, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "yesterday-ish"));
}

TEST_F(DailyTasks, TheDoubledClaimPaysTwiceOnlyWhenTheAdvertRewards) {
  Start();
  GoogleAdMobManager* m = GoogleAdMobManager::GetInstance();
  m->InitGAD(AdvertUnitIds{"r", "i", "b", false});
  // Gives the rewarded advert time to load before the panel asks for it.
  Step(2);
  for (int i = 0; i < 10; ++i) DailyTaskManager::AddTaskProgress(K::DefeatEnemy, 1);
  DailyTaskPanel* panel = GameObject::Create("Panel")->AddComponent<DailyTaskPanel>();

  MobileSettings::Current().advertShow = AdvertShowOutcome::Skip;
  panel->OpenDoublePanel(1);
  panel->OnClickDouble();
  Step(3);
  EXPECT_EQ(GameManager::GetCoin(), 0) << "closed early: nothing";
  EXPECT_FALSE(Task(1).rewarded);

  MobileSettings::Current().advertShow = AdvertShowOutcome::Complete;
  // The panel still holds task 1 from OpenDoublePanel, so the skipped advert used up neither the
  // choice nor the claim. The 200 coins are the reward paid twice.
  panel->OnClickDouble();
  Step(3);
  EXPECT_EQ(GameManager::GetCoin(), 200);
  EXPECT_TRUE(Task(1).rewarded);
  EXPECT_EQ(Task(2).progress, 1) << "the one reported reward counts a watched advert; the skipped one does not";
  panel->OnClickSingle();
  EXPECT_EQ(GameManager::GetCoin(), 200) << "claimed: the single claim pays nothing";
}

TEST_F(DailyTasks, TheDayWatcherClearsTheLeagueCountersOnANewDay) {
  RunForever::SetPrimaryKillCount(5);
  PlayerPrefs::SetString("Task0", "Task0");
  LogCapture log;
  // No day is stored yet, so the first check runs inside this call and has already cleared the
  // count of 5 when it returns.
  DailyMgr* watcher = DailyMgr::Instance();
  EXPECT_TRUE(log.Contains("每日刷新的数据")) << "the first check stores the day";
  EXPECT_EQ(RunForever::GetPrimaryKillCount(), 0);
  RunForever::SetPrimaryKillCount(5);
  // 300 steps of 0.02 s make 6 s, enough for one check at 5 s, which finds the same day.
  Step(300, 0.02f);  // same day
  EXPECT_EQ(RunForever::GetPrimaryKillCount(), 5);
  DateTime::Advance(24 * 3600);
  Step(100, 0.02f);  // within 5 s: not checked yet
  EXPECT_EQ(RunForever::GetPrimaryKillCount(), 5);
  // The steps so far make 8 s and these bring them to 12 s, crossing the next check at about 10 s.
  Step(200, 0.02f);
  EXPECT_EQ(RunForever::GetPrimaryKillCount(), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("Task0"));
  EXPECT_EQ(DailyMgr::Instance(), watcher);
}

}  // namespace
}  // namespace fp
