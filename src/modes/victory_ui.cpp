/*
 * Runs the end of a match: EndGame fills the result screen, credits experience, reports the winner
 * to the game manager, then lets play go on or hands over to the victory camera. The static
 * functions reach the screen through the shared instance and skip its parts when there is none.
 * EndGame first makes the graphics transparent; ShowGraphics later fades them in and starts the
 * timer by which Update widens the line. The gameEnded flag, cleared in Awake, lets an instance
 * end only once and holds Update back until then.
 */
#include "modes/victory_ui.h"

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "core/options.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/runtime/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frontend/ingame_ui.h"
#include "core/multi_lang_const.h"
#include "player/fps_actor_controller.h"
#include "services/run_forever.h"

namespace fp {

std::shared_ptr<AudioClip> VictoryUi::LoadClip(const std::string& name) {
  return name.empty() ? nullptr : ClipLibrary::Get(name);
}

void VictoryUi::Awake() {
  SingletonComponent::Awake();
  if (!canvas)
    if (Canvas* c = GetComponentInParent<Canvas>()) canvas = c;
  if (GameObject* c = victoryContainer.get()) c->SetActive(false);
  gameEnded = false;
}

bool VictoryUi::GameHasEnded() {
  VictoryUi* ui = instance.get();
  return ui && ui->gameEnded;
}

void VictoryUi::EndGame(int winner, bool allowContinue) {
  VictoryUi* ui = instance.get();
  if (ui && ui->gameEnded) return;
  const bool spectating = GameManager::IsSpectating();
  // 1.
  bool playOn = false;
  // A campaign match never plays on; elsewhere a spectator's does even with the option off,
  // provided the caller allows it.
  if (allowContinue && !GameManager::IsPlayingCampaign())
    playOn = Options::GetToggle(OptionToggle::Id::NeverendingBattles) || spectating;
  const bool playerWon = winner == GameManager::PlayerTeam();
  if (ui) {
    ui->winner = winner;
    ui->playContinues = playOn;
    // 2.
    if (AudioSource* a = ui->audio.get()) {
      const std::shared_ptr<AudioClip>& clip = spectating || playerWon ? ui->victoryClip : ui->defeatClip;
      if (clip) a->PlayOneShot(clip);
    }
    // 3.
    if (Text* t = ui->victoryText.get()) {
      const char* text = spectating ? (winner == 1 ? "红方胜利" : "蓝方胜利") : playerWon ? "获胜" : "失败";
      t->SetText(multiLangConst::GetValue(text));
    }
    if (Text* t = ui->newVictoryText.get()) {
      t->SetText(multiLangConst::GetValue(winner == 1 ? "恭喜红队获胜！" : "恭喜蓝队获胜！"));
      t->SetColor(winner == 1 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1));
    }
    if (GameObject* g = ui->VectoryImage.get()) g->SetActive(playerWon);
    if (GameObject* g = ui->DefeatImage.get()) g->SetActive(!playerWon);
  }
  // 4. The experience credit, then the level it leads to.
  IngameUi* hud = IngameUi::instance.get();
  // Credited before the level and bar are read below, so whatever it changes at once is shown;
  // without a registry the labels read 1 and 2.
  if (hud) hud->AddKillNumber(20);
  if (ui) {
    ActorManager* registry = ActorManager::instance.get();
    const int level = registry ? registry->playerLevel : 1;
    const std::string word = multiLangConst::GetValue("等级");
    if (Text* t = ui->levelText.get()) t->SetText(word + std::to_string(level));
    if (Text* t = ui->nextLevelText.get()) t->SetText(word + std::to_string(level + 1));
    if (Image* slider = ui->expSlider.get())
      if (Image* bar = hud ? hud->expImage.get() : nullptr) slider->SetFillAmount(bar->fillAmount());
    // 5.
    ui->gameEnded = true;
    if (GameObject* c = ui->victoryContainer.get()) c->SetActive(true);
    // Zero duration hides these at once, so the later fades start from transparent.
    if (Text* t = ui->victoryText.get()) t->CrossFadeAlpha(0.0f, 0.0f, true);
    if (Image* i = ui->victoryLine.get()) i->CrossFadeAlpha(0.0f, 0.0f, true);
    if (Image* i = ui->victoryBackground.get()) i->CrossFadeAlpha(0.0f, 0.0f, true);
  }
  // 6.
  if (GameManager::OnWin(winner, playOn)) {
    if (playOn) {
      if (ui) ui->PeekVictoryGraphics();
    } else if (FpsActorController* player = FpsActorController::instance.get()) {
      player->PlayVictoryCameraAnimation();
    } else {
      // No player to pan past: the graphics come in and the match ends as the camera's would.
      if (ui) ui->FadeInVictoryGraphics();
      GameManager::OnGameEnded();
    }
  }
  // 7.
  RunForever::ShowFullAdIfAllow();
}

void VictoryUi::ShowGraphics(float backgroundAlpha) {
  if (Image* i = victoryBackground.get()) i->CrossFadeAlpha(backgroundAlpha, 4.0f, false);
  if (Image* i = victoryLine.get()) i->CrossFadeAlpha(1.0f, 2.0f, false);
  lineTimer.Start();
  // The text waits 2 s, until the line is opaque, then takes 2 s more, finishing with the
  // background at 4 s.
  StartRoutine(FadeInText());
}

Routine VictoryUi::FadeInText() {
  co_await Wait::Seconds(2.0f);
  if (Text* t = victoryText.get()) t->CrossFadeAlpha(1.0f, 2.0f, false);
}

void VictoryUi::FadeInVictoryGraphics() { ShowGraphics(0.6f); }

void VictoryUi::PeekVictoryGraphics() { ShowGraphics(0.2f); }

void VictoryUi::Update() {
  Image* line = victoryLine.get();
  RectTransform* rt = line ? line->rectTransform() : nullptr;
  if (!rt || !gameEnded) return;
  // Half the line's width as a share of its parent: midway through the timer the smoothed ratio is
  // 0.5, so w is 0.25 and the anchors sit at 0.25 and 0.75; when done they span 0 to 1.
  const float w = lineTimer.TrueDone() ? 0.5f : 0.5f * Mathf::SmoothStep(0.0f, 1.0f, lineTimer.Ratio());
  rt->SetAnchorMin(Vector2(0.5f - w, rt->anchorMin().y));
  rt->SetAnchorMax(Vector2(0.5f + w, rt->anchorMax().y));
}

}  // namespace fp
