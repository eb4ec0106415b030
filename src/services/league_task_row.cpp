#include "services/league_task_row.h"

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/text.h"
#include "services/super_league.h"

namespace fp {

void LeagueTaskRow::OnEnable() {
  time = 5.0f;
  if (GameObject* b = receiveBtn.get()) b->SetActive(false);
  if (GameObject* i = receiveImg.get()) i->SetActive(false);
  Redraw();
}

void LeagueTaskRow::Redraw() {
  if (Text* t = text.get()) t->SetText(SuperLeague::TaskText(task));
  if (SuperLeague::TaskClaimed(task) || SuperLeague::TaskReady(task)) CompleteTask();
}

void LeagueTaskRow::Update() {
  // The play time refreshes every 5 s (at once when the ten minutes are reached); the kill
  // counts when the row is shown and on every frame, as they only change in a match.
  if (task == 2) {
    time -= Time::unscaledDeltaTime();
    if (SuperLeague::TaskClaimed(2) || SuperLeague::TaskReady(2) || time <= 0.0f) {
      if (time <= 0.0f) time = 5.0f;
      Redraw();
    }
    return;
  }
  Redraw();
}

void LeagueTaskRow::CompleteTask() {
  const bool claimed = SuperLeague::TaskClaimed(task);
  if (GameObject* i = receiveImg.get()) i->SetActive(claimed);
  if (GameObject* b = receiveBtn.get()) b->SetActive(!claimed);
}

}  // namespace fp
