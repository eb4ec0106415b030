/*
 * Builds a row for each daily task and turns button presses into claims. A row's button stores its
 * index in selectedTask and opens the choice panel, where one button claims at once and the other
 * claims when a rewarded advert completes.
 */
#include "services/daily_task_panel.h"

#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/selectable.h"
#include "services/daily_task_manager.h"
#include "services/run_forever.h"
#include "services/task_item.h"

namespace fp {

void DailyTaskPanel::Awake() {
  // The listeners hold a Ref and test it on each click, so a click that comes after the panel is
  // gone does nothing.
  Ref<DailyTaskPanel> self(this);
  if (Button* b = singleButton.get())
    b->onClick.AddListener([self] {
      if (DailyTaskPanel* p = self.get()) p->OnClickSingle();
    });
  if (Button* b = doubleButton.get())
    b->onClick.AddListener([self] {
      if (DailyTaskPanel* p = self.get()) p->OnClickDouble();
    });
}

void DailyTaskPanel::Start() {
  GameObject* prefab = taskItemPrefab.get();
  if (!prefab) {
    Log::Error("The daily task panel has no task row template");
    return;
  }
  Ref<DailyTaskPanel> self(this);
  const auto& tasks = DailyTaskManager::dailyTasks();
  for (size_t i = 0; i < tasks.size(); ++i) {
    GameObject* go = Instantiate(prefab, parent ? parent.get() : transform());
    TaskItem* row = go ? go->GetComponent<TaskItem>() : nullptr;
    if (!row) {
      Log::Error("The daily task panel's row template has no TaskItem");
      if (go) Object::Destroy(go);
      // Later rows would be copied from the same template and fail in the same way, so the loop
      // ends here.
      return;
    }
    go->SetName("Task " + std::to_string(i));
    const int index = static_cast<int>(i);
    if (Button* b = row->getButton.get())
      b->onClick.AddListener([self, index] {
        if (DailyTaskPanel* p = self.get()) p->OpenDoublePanel(index);
      });
    row->Init(index);
  }
}

void DailyTaskPanel::OpenDoublePanel(int index) {
  selectedTask = index;
  if (GameObject* p = doublePanel.get()) p->SetActive(true);
}

void DailyTaskPanel::OnClickSingle() {
  DailyTaskManager::GetReward(selectedTask, false);
  if (GameObject* p = doublePanel.get()) p->SetActive(false);
}

void DailyTaskPanel::OnClickDouble() {
  // Copied because the advert finishes later, when another row may be selected; reading
  // selectedTask then could pay the wrong task.
  const int index = selectedTask;
  RunForever::ShowAdWithReward([index] { DailyTaskManager::GetReward(index, true); });
  if (GameObject* p = doublePanel.get()) p->SetActive(false);
}

}  // namespace fp
