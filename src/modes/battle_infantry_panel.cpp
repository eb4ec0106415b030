/*
 * Shows a battalion's state through the alpha and visibility of its icon and label, with at most
 * one coroutine doing the flashing.
 */
#include "modes/battle_infantry_panel.h"

#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fp {

void BattleInfantryPanel::SetTicketCount(int tickets) {
  if (Text* t = label.get()) t->SetText(std::to_string(tickets));
}

void BattleInfantryPanel::SetActive(bool active) {
  if (active) FadePanel(ACTIVE_ALPHA, ACTIVATE_FADE_TIME);
  else FadePanel(INACTIVE_ALPHA, 0.0f);
}

void BattleInfantryPanel::Die() {
  // The flash loop has no end of its own, so it must be stopped here or it would go on fading the
  // panel of a lost battalion.
  StopFlashing();
  if (Image* i = icon.get()) i->gameObject()->SetActive(false);
  if (Text* t = label.get()) t->gameObject()->SetActive(false);
  if (GameObject* d = deadObject.get()) d->SetActive(true);
  FadePanel(ACTIVE_ALPHA, FLASH_FADE_TIME);
}

void BattleInfantryPanel::StartFlashing() {
  StopFlashing();
  flashing_ = true;
  flashRoutine_ = StartRoutine(Flash());
}

// The alpha stays wherever the flash left it; BattleMode::StopBleeding fades it back to full
// afterwards.
void BattleInfantryPanel::StopFlashing() {
  if (flashRoutine_) StopRoutine(flashRoutine_);
  flashRoutine_ = {};
  flashing_ = false;
}

void BattleInfantryPanel::FadePanel(float alpha, float seconds) {
  if (Image* i = icon.get()) i->CrossFadeAlpha(alpha, seconds, true);
  if (Text* t = label.get()) t->CrossFadeAlpha(alpha, seconds, true);
}

// One cycle lasts about 1.6 s of real time: 0.3 s fading down to half, then 1.3 s fading back and
// holding at full.
Routine BattleInfantryPanel::Flash() {
  for (;;) {
    FadePanel(FLASH_ALPHA, FLASH_FADE_TIME);
    co_await Wait::Realtime(0.3f);
    FadePanel(ACTIVE_ALPHA, FLASH_FADE_TIME);
    co_await Wait::Realtime(1.3f);
  }
}

}  // namespace fp
