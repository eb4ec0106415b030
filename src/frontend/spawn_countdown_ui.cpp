/*
 * Re-evaluates the respawn display each frame from the player, the game mode and the selected
 * spawn point. The canvas decides whether anything is seen; the hint, time text and panel below it
 * are switched separately.
 */
#include "frontend/spawn_countdown_ui.h"

#include <string>

#include "actors/actor.h"
#include "core/game_manager.h"
#include "frontend/loadout_ui.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "services/reporter.h"

namespace fp {

void SpawnCountdownUi::Awake() {
  SingletonComponent::Awake();
  if (!canvas) canvas = GetComponent<Canvas>();
}

void SpawnCountdownUi::LateUpdate() {
  Canvas* c = canvas.get();
  FpsActorController* player = FpsActorController::instance.get();
  Actor* actor = player ? player->actor.get() : nullptr;
  GameModeBase* mode = GameModeBase::instance.get();
  // 1
  if (!mode || !mode->allowDefaultRespawn || !actor || !actor->gameObject()->activeInHierarchy()) {
    if (c) c->SetEnabled(false);
    return;
  }
  // 2
  const bool shown = actor->dead && !LoadoutUi::IsOpen() && !GameManager::IsSpectating();
  if (c) c->SetEnabled(shown);
  // 3
  SpawnPoint* point = player->SelectedSpawnPoint();
  const bool ownPoint = point && point->owner == GameManager::PlayerTeam();
  // 4
  if (Text* hint = respawnHintText.get()) hint->SetEnabled(!ownPoint && deathAction.TrueDone() && LoadoutUi::HasBeenOpen());
  // 5
  const bool timeShown = ownPoint && mode->ShowRemainingTimeToPlayerSpawn();
  Text* timeText = respawnTimeText.get();
  if (timeText) timeText->SetEnabled(timeShown);
  // 6
  if (timeShown) {
    if (GameObject* panel = respawnPanel.get()) panel->SetActive(true);
    const int t = mode->TimeToPlayerRespawn();
    const std::string n = std::to_string(t);
    if (GameManager::gameLanguage == "en")
      timeText->SetText("Will resurrect at the " + point->shortName + " in " + n + " seconds");
    else
      timeText->SetText("即将在 " + point->shortName + " 复活  倒计时 " + n);
    if (Text* big = respawnTimeBigText.get()) big->SetText(n);
    // The image is full at 10 seconds or more to go: 7 seconds left gives a fill of 0.7.
    if (Image* fill = respawnImage.get()) fill->SetFillAmount(static_cast<float>(t) / 10.0f);
  } else if (GameObject* panel = respawnPanel.get()) {
    panel->SetActive(false);
  }
  // 7
  if (shown && timeShown) Reporter::Event("ev_ADInterstitial");
}

}  // namespace fp
