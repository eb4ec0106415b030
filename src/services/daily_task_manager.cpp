/*
 * Keeps the daily tasks in a process-wide list and mirrors their progress and claims in
 * PlayerPrefs by list index. Start decides whether the stored values belong to today, then loads
 * them or clears them. After that AddTaskProgress raises tasks by kind and GetReward pays a
 * finished one.
 */
#include "services/daily_task_manager.h"

#include "core/game_manager.h"
#include "engine/mobile/date_time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/scene.h"
#include "core/multi_lang_const.h"
#include "frontend/menus/play_panel.h"
#include "engine/object/transform.h"
#include "services/daily_mgr.h"

namespace fp {

namespace {

// The position in this list is part of the stored key, so reordering or inserting tasks would
// attach saved progress to the wrong task.
std::vector<DailyTask> FreshTasks() {
  using K = DailyTaskManager::DailyTaskType;
  auto task = [](const char* name, int target, int coins, K kind) {
    DailyTask t;
    t.taskName = name;
    t.targetProgress = target;
    t.rewardNum = coins;
    t.taskType = kind;
    return t;
  };
  return {task("每天登录奖励", 1, 50, K::Register),        task("击败10个敌人", 10, 100, K::DefeatEnemy),
          task("观看3次激励视频", 3, 200, K::WatchRewardAd), task("观看视频购买金币1次", 1, 300, K::WatchCoinAd),
          task("击败敌人50个", 50, 400, K::DefeatEnemy),      task("商店购买1次", 1, 500, K::Pay)};
}

std::string Key(const char* prefix, size_t i) { return prefix + std::to_string(i); }

}  // namespace

std::vector<DailyTask>& DailyTaskManager::dailyTasks() {
  static std::vector<DailyTask> tasks = FreshTasks();
  return tasks;
}

// Only the list in memory goes back; the values in PlayerPrefs stay.
void DailyTaskManager::ResetTasks() { dailyTasks() = FreshTasks(); }

void DailyTask::TaskCompleted() {
  rewarded = true;
  Log::Info("任务 " + taskName + " 完成！");
}

// A finished task shows no numbers, which also hides progress beyond the target, as
// AddTaskProgress does not cap it.
std::string DailyTask::ProgressText() const {
  if (isFinished) return "<color=#5F5F60>" + multiLangConst::GetValue("已完成") + "</color>";
  return "<color=red>" + std::to_string(progress) + "</color>/" + std::to_string(targetProgress);
}

void DailyTaskManager::Awake() {
  SingletonComponent::Awake();
  // Remembered for Start, so that a second manager neither reloads the list nor moves the stored
  // login time.
  duplicate_ = Instance() != this;
}

void DailyTaskManager::Start() {
  if (duplicate_) return;
  bool unreadable = false;
  // Call this once per start: it overwrites the stored time with now, so a second call would
  // answer true even on a new day.
  const bool sameDay = IsSameDay(unreadable);
  if (unreadable) return;  // the tasks keep their fresh values
  auto& tasks = dailyTasks();
  if (sameDay) {
    for (size_t i = 0; i < tasks.size(); ++i) {
      tasks[i].progress = PlayerPrefs::GetInt(Key("DailyTask", i), 0);
      // The finished state is not stored but worked out from progress and target, so progress has
      // to be loaded first.
      tasks[i].CheckTaskFinish();
      tasks[i].rewarded = PlayerPrefs::GetInt(Key("DailyTaskRewarded_", i), 0) == 1;
    }
  } else {
    // The stored values are zeroed as well as the list, or another start on the same day would
    // load yesterday's progress and claims.
    ClearTaskProgress();
    ClearTaskReward();
    tasks = FreshTasks();
  }
  if (!transform()->parent()) SceneManager::DontDestroyOnLoad(gameObject());
  // Called for its effect: asking for the instance creates the day watcher if there is none.
  DailyMgr::Instance();
}

void DailyTaskManager::OnDestroy() { SingletonComponent::OnDestroy(); }

bool DailyTaskManager::IsSameDay(bool& unreadable) {
  const DateTime now = DateTime::Now();
  // With no stored time, last stays equal to now, so the very first start counts as the same day
  // and loads zeros.
  DateTime last = now;
  unreadable = false;
  if (PlayerPrefs::HasKey("LastLoginTime") && !DateTime::Parse(PlayerPrefs::GetString("LastLoginTime"), last)) {
    Log::Error("The stored last login time \"" + PlayerPrefs::GetString("LastLoginTime") +
               "\" is unreadable; the daily tasks start afresh");
    unreadable = true;
  }
  // Written even after an unreadable text, so that the next start finds a readable one.
  PlayerPrefs::SetString("LastLoginTime", now.ToText());
  PlayerPrefs::Save();
  if (unreadable) return false;
  return last.Year() == now.Year() && last.Month() == now.Month() && last.Day() == now.Day();
}

void DailyTaskManager::AddTaskProgress(DailyTaskType type, int amount) {
  if (!instance) return;
  auto& tasks = dailyTasks();
  for (size_t i = 0; i < tasks.size(); ++i) {
    DailyTask& t = tasks[i];
    if (t.taskType != type) continue;
    // Tasks of one kind advance together: a kill at progress 9 brings both kill tasks to 10, which
    // finishes the one with target 10 and leaves the other at 10 of 50.
    t.progress += amount;
    PlayerPrefs::SetInt(Key("DailyTask", i), t.progress);
    if (!t.isFinished) t.isFinished = t.progress >= t.targetProgress;
  }
  PlayerPrefs::Save();
}

bool DailyTaskManager::GetReward(int index, bool doubled) {
  auto& tasks = dailyTasks();
  // The panel's selection starts at -1, so an index outside the list is refused, not assumed away.
  if (index < 0 || index >= static_cast<int>(tasks.size())) return false;
  DailyTask& t = tasks[static_cast<size_t>(index)];
  // A claim is paid once, and only for a finished task (a single claim made while a doubled
  // claim's advert runs must not pay twice).
  if (t.rewarded || !t.isFinished) {
    Log::Info("任务 " + t.taskName + " 不能领取");
    return false;
  }
  const int coins = doubled ? 2 * t.rewardNum : t.rewardNum;
  GameManager::AddCoin(coins);
  if (PlayPanel* p = PlayPanel::ins.get()) p->ShowGetCoinTip(coins);
  t.TaskCompleted();
  // The claim is stored at once, so a restart on the same day cannot pay it again.
  PlayerPrefs::SetInt(Key("DailyTaskRewarded_", static_cast<size_t>(index)), 1);
  PlayerPrefs::Save();
  return true;
}

void DailyTaskManager::ClearTaskProgress() {
  for (size_t i = 0; i < dailyTasks().size(); ++i) PlayerPrefs::SetInt(Key("DailyTask", i), 0);
  PlayerPrefs::Save();
}

void DailyTaskManager::ClearTaskReward() {
  for (size_t i = 0; i < dailyTasks().size(); ++i) PlayerPrefs::SetInt(Key("DailyTaskRewarded_", i), 0);
  PlayerPrefs::Save();
}

namespace {
// The run's reset puts back the fresh daily tasks.
const bool kDailyTaskManagerReset = RunReset::Add("DailyTaskManager", [] {
  DailyTaskManager::ResetTasks();
});
}  // namespace

}  // namespace fp
