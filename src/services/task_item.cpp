/*
 * Draws one daily task row. Init stores the index and writes the fixed texts once, then Update
 * reads the shared task list each frame, so a claim or new progress appears without any
 * notification.
 */
#include "services/task_item.h"

#include <algorithm>

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "services/daily_task_manager.h"

namespace fp {

void TaskItem::Init(int index) {
  taskIndex = index;
  auto& tasks = DailyTaskManager::dailyTasks();
  // An index outside the list leaves init false, which keeps Update from drawing.
  if (index < 0 || index >= static_cast<int>(tasks.size())) return;
  const DailyTask& t = tasks[static_cast<size_t>(index)];
  if (Text* r = rewardNum.get()) r->SetText("x" + std::to_string(t.rewardNum));
  if (Text* n = taskName.get()) n->SetText(multiLangConst::GetValue(t.taskName));
  init = true;
}

void TaskItem::Update() {
  auto& tasks = DailyTaskManager::dailyTasks();
  if (!init || taskIndex < 0 || taskIndex >= static_cast<int>(tasks.size())) return;
  const DailyTask& t = tasks[static_cast<size_t>(taskIndex)];
  if (Button* b = getButton.get()) b->gameObject()->SetActive(t.isFinished && !t.rewarded);
  if (GameObject* o = onGoingObj.get()) o->SetActive(!t.isFinished);
  if (GameObject* o = compeledObj.get()) o->SetActive(t.isFinished && t.rewarded);
  if (Text* p = proText.get()) p->SetText(t.ProgressText());
  if (Image* i = proImage.get()) {
    // A finished task, or one with no positive target, shows a full bar, which also avoids
    // dividing by zero. Progress 3 of 4 gives 0.75.
    const float fill = t.isFinished || t.targetProgress <= 0
                           ? 1.0f
                           : std::clamp(static_cast<float>(t.progress) / static_cast<float>(t.targetProgress), 0.0f, 1.0f);
    i->SetFillAmount(fill);
  }
}

}  // namespace fp
