#include "services/super_league_entry.h"

#include "engine/object/game_object.h"
#include "engine/runtime/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "services/run_forever.h"
#include "services/super_league.h"

namespace fp {

void SuperLeagueEntry::ChangeStage(int s) {
  stage = s;
  for (size_t i = 0; i < bgs.size(); ++i)
    if (GameObject* bg = bgs[i].get()) bg->SetActive(static_cast<int>(i) == s);
  const Color black(0, 0, 0, 1), white(1, 1, 1, 1);
  if (Text* t = rewardText.get()) t->SetColor(s == 1 ? black : white);
  if (Text* t = levelText.get()) t->SetColor(s == 0 ? white : black);
  if (Image* i = activeImage.get()) i->SetEnabled(s != 0);
  if (GameObject* g = gotMask.get()) g->SetActive(s == 2);
}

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
