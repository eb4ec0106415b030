#include "services/daily_task_manager.h"

namespace fp {

// The daily task list is not built yet: there is no task to advance.
void DailyTaskManager::AddTaskProgress(DailyTaskType, int) {}

}  // namespace fp
