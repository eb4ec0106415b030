#pragma once
// The daily tasks of the mobile edition, as far as the game reports to them.
namespace fp {

class DailyTaskManager {
 public:
  enum class DailyTaskType { Register = 0, DefeatEnemy = 1, WatchRewardAd = 2, WatchCoinAd = 3, Pay = 4 };
  using TaskType = DailyTaskType;
  // Adds progress to every daily task of the kind.
  static void AddTaskProgress(DailyTaskType type, int amount);
};

}  // namespace fp
