/*
 * Scores a match by deaths, weighted by the spawn points a side holds, until one side leads by
 * `scoreLead` or the other has no spawn point left. ActorDied changes the scores and
 * CapturePointChangedOwner the flag counts; both redraw before they test for a win, so the display
 * shows the deciding change. Draw rebuilds the whole display from these fields, and Update repeats
 * it only while a bar is flashing.
 */
#include "modes/point_match.h"

#include <string>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/mathf.h"
#include "engine/runtime/run_reset.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "core/multi_lang_const.h"
#include "frontend/overlay_ui.h"
#include "modes/battle_result.h"
#include "modes/capture_point.h"
#include "modes/spawn_point.h"
#include "modes/victory_ui.h"

namespace fp {

namespace {

void SetNumber(const Ref<Text>& text, int value) {
  if (Text* t = text.get()) t->SetText(std::to_string(value));
}

// A bar spanning the screen share [from, to] of its parent.
void Span(Image* bar, float from, float to) {
  RectTransform* rt = bar ? bar->rectTransform() : nullptr;
  if (!rt) return;
  // Only the horizontal anchors move; the bar keeps its height.
  rt->SetAnchorMin(Vector2(from, rt->anchorMin().y));
  rt->SetAnchorMax(Vector2(to, rt->anchorMax().y));
}

void Flash(Image* bar, const TimedAction& flash, const Color& own) {
  if (!bar) return;
  // Fades from white back to the bar's own colour: at a ratio of 0.25 it is a quarter of the way
  // there.
  bar->SetColor(flash.TrueDone() ? own : Color::Lerp(Color::white(), own, flash.Ratio()));
}

}  // namespace

void PointMatch::Awake() {
  GameModeBase::Awake();
  blueScore = redScore = blueFlags = redFlags = 0;
  scoreLead = DEFAULT_SCORE_LEAD;
  // The bars' own colours are saved before the first Draw, because Flash overwrites the colour on
  // the image.
  if (Image* b = blueBar.get()) blueColor = b->color();
  if (Image* r = redBar.get()) red = r->color();
  // Ties the name to the method, so that the delayed Invoke by name can find it.
  RegisterInvokable("Tooltip", [this] { Tooltip(); });
  Draw();
}

void PointMatch::StartGame() {
  GameModeBase::StartGame();
  if (ActorManager* am = ActorManager::instance.get()) am->CreateDefaultAiActors(false);
}

void PointMatch::PlayerAcceptedLoadoutFirstTime() {
  GameModeBase::PlayerAcceptedLoadoutFirstTime();
  Invoke("Tooltip", 4.0f);
}

void PointMatch::Tooltip() {
  OverlayUi::ShowOverlayText(multiLangConst::GetValue("击败敌人，并获得胜利"), 5.0f);
  if (OverlayUi* overlay = OverlayUi::instance.get()) overlay->ShowCountDownText();
}

void PointMatch::ActorDied(Actor* actor, const Vector3& position, bool silent) {
  (void)position;
  if (silent || !actor) return;
  if (actor->team == 1) {
    // A death scores for the other side, and the points that side holds set how much. The bar
    // flashes only if it holds at least one.
    blueScore += ScoreMultiplier(blueFlags);
    if (blueFlags > 0) blueFlash.Start();
  } else if (actor->team == 0) {
    redScore += ScoreMultiplier(redFlags);
    if (redFlags > 0) redFlash.Start();
  }
  Draw();
  CheckScoreLead();
}

void PointMatch::CheckScoreLead() {
  if (VictoryUi::GameHasEnded()) return;
  // With a lead of 50, 80 to 30 wins and 79 to 30 does not.
  if (blueScore >= redScore + scoreLead) Win(0);
  else if (redScore >= blueScore + scoreLead) Win(1);
}

void PointMatch::CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) {
  GameModeBase::CapturePointChangedOwner(point, previousOwner, initial);
  // Both counts are rebuilt from all spawn points rather than adjusted, so repeated or initial
  // calls cannot make them drift. Ghost spawns do not count.
  blueFlags = redFlags = 0;
  if (ActorManager* am = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& r : am->spawnPoints) {
      const SpawnPoint* sp = r.get();
      if (!sp || sp->isGhostSpawn) continue;
      if (sp->owner == 0) ++blueFlags;
      else if (sp->owner == 1) ++redFlags;
    }
  Draw();
  if (initial || VictoryUi::GameHasEnded()) return;
  onOwnerChanged.Invoke(this, point, previousOwner);
  // A side without any spawn point loses. Through Win, so the result is stored as for any other
  // end of the match (a campaign reads it).
  if (!ActorManager::TeamHasAnySpawnPoint(0)) Win(1);
  else if (!ActorManager::TeamHasAnySpawnPoint(1)) Win(0);
}

void PointMatch::OnSurrender() { BattleResult::SetWinner(1 - GameManager::PlayerTeam()); }

void PointMatch::Update() {
  // `flashing_` gives one more Draw after the last flash has run out, which puts the bar's own
  // colour back.
  if (!blueFlash.TrueDone() || !redFlash.TrueDone() || flashing_) {
    Draw();
    flashing_ = !blueFlash.TrueDone() || !redFlash.TrueDone();
  }
}

void PointMatch::Draw() {
  SetNumber(blueScoreText, blueScore);
  SetNumber(redScoreText, redScore);
  SetNumber(blueFlagsText, blueFlags);
  SetNumber(redFlagsText, redFlags);
  // At least 1, because it is a divisor below.
  const float lead = static_cast<float>(std::max(1, scoreLead));
  Image* crossing = intercept.get();
  // Early on, the bars grow from opposite ends and do not touch: with a lead of 100, scores of 30
  // and 20 fill 0 to 0.3 and 0.8 to 1.
  if (static_cast<float>(blueScore + redScore) < lead) {
    if (crossing) crossing->gameObject()->SetActive(false);
    Span(blueBar.get(), 0.0f, static_cast<float>(blueScore) / lead);
    Span(redBar.get(), 1.0f - static_cast<float>(redScore) / lead, 1.0f);
  } else {
    // From here the bars meet, and the score difference sets where: 80 to 40 with a lead of 100
    // gives (40 + 100) / 200 = 0.7. A full lead puts the meeting point at an end. At a sum equal
    // to the lead both formulas agree, so the bars do not jump.
    const float meet = Mathf::Clamp01((static_cast<float>(blueScore - redScore) + lead) / (2.0f * lead));
    Span(blueBar.get(), 0.0f, meet);
    Span(redBar.get(), meet, 1.0f);
    if (crossing) {
      crossing->gameObject()->SetActive(true);
      Span(crossing, meet, meet);
    }
  }
  Flash(blueBar.get(), blueFlash, blueColor);
  Flash(redBar.get(), redFlash, red);
}

namespace {
// The run's reset drops the capture listeners.
const bool kPointMatchReset = RunReset::Add("PointMatch", [] {
  PointMatch::onOwnerChanged.RemoveAllListeners();
});
}  // namespace

}  // namespace fp
