#pragma once
// The six daily tasks of the mobile edition: their stored progress and claims, reset when the
// manager starts on a new calendar day. Game code reports progress by task kind: the play page
// when it opens, the HUD per kill, the rewarded-advert flow and the coin shop.
// DailyTask stays here: the record of one task, held by the manager.
#include <string>
#include <vector>

#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

struct DailyTask;

class DailyTaskManager : public SingletonComponent<DailyTaskManager, SingletonRule::FirstWinsDeferred> {
 public:
  enum class DailyTaskType { Register = 0, DefeatEnemy = 1, WatchRewardAd = 2, WatchCoinAd = 3, Pay = 4 };
  using TaskType = DailyTaskType;

  static std::vector<DailyTask>& dailyTasks();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Adds the amount to every task of the kind (nothing before a manager has started).
  static void AddTaskProgress(DailyTaskType type, int amount);
  // Pays a finished task's coins (twice when doubled) and marks it claimed; a task already
  // claimed, or not finished, pays nothing.
  static bool GetReward(int index, bool doubled);
  static void ClearTaskProgress();
  static void ClearTaskReward();
  // Whether the stored last start falls on today's calendar day (stores now as the last start);
  // false with `unreadable` set when the stored text does not read.
  static bool IsSameDay(bool& unreadable);
  // Back to the fresh task list (a new process, for tests).
  static void ResetTasks();

 private:
  bool duplicate_ = false;
};

struct DailyTask {
  std::string taskName;
  int targetProgress = 0;
  int progress = 0;
  bool isFinished = false;
  bool rewarded = false;
  int rewardNum = 0;
  DailyTaskManager::DailyTaskType taskType = DailyTaskManager::DailyTaskType::Register;

  bool CheckTaskFinish() { return isFinished = progress >= targetProgress; }
  void TaskCompleted();
  // The row's progress text: "<color=red>3</color>/10", or the localised "已完成" once finished.
  std::string ProgressText() const;
};

}  // namespace fp
