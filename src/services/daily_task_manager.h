#pragma once
// The daily tasks of the mobile edition, as far as the match reports to them.
namespace fp {

class DailyTaskManager {
 public:
  enum class TaskType { DefeatEnemy = 0, Register = 1 };
  // Adds progress to every daily task of the kind. The task list comes with the mobile edition's
  // services; until it exists there is no task to advance.
  static void AddTaskProgress(TaskType type, int amount) { (void)type, (void)amount; }
};

}  // namespace fp
