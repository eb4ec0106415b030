/*
 * Animates one message line by moving the horizontal anchors of a mask. Show sets the text and
 * starts the Run routine, which switches the wipe direction and restarts the timer at fixed
 * moments. Update reads that timer and direction and places the mask and text, so the two meet
 * only through wipeAction and revealing.
 */
#include "frontend/kill_indicator.h"

#include "core/game_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace fp {

namespace {

void SetAnchorsX(RectTransform* rt, float minX, float maxX) {
  if (!rt) return;
  rt->SetAnchorMin(Vector2(minX, 0.0f));
  rt->SetAnchorMax(Vector2(maxX, 1.0f));
}

// A text's pivot and anchors at one horizontal position, centred vertically.
void PinTextX(Text* text, float x) {
  if (!text) return;
  RectTransform* rt = text->rectTransform();
  rt->SetPivot(Vector2(x, 0.5f));
  rt->SetAnchorMin(Vector2(x, rt->anchorMin().y));
  rt->SetAnchorMax(Vector2(x, rt->anchorMax().y));
}

void SetBackground(const Ref<Image>& background, float alpha) {
  if (Image* bg = background.get()) bg->SetColor(Color(1, 1, 1, alpha));
}

}  // namespace

void KillIndicator::Awake() {
  if (Text* t = text.get()) t->SetText("");
  SetAnchorsX(mask.get(), 0.0f, 0.0f);
  SetBackground(background, 0.0f);
}

void KillIndicator::Show(const std::string& message) {
  if (GameManager::gameOver) return;
  // A routine left from the previous message would start the wipe-out early and cut the new one
  // short.
  if (routine) StopRoutine(routine);
  if (Text* t = text.get()) t->SetText(message);
  if (Image* bg = background.get()) {
    bg->gameObject()->SetActive(true);
    bg->SetColor(Color::white());
  }
  routine = StartRoutine(Run());
}

Routine KillIndicator::Run() {
  // The opaque white background fades in from transparent through its tint.
  if (Image* bg = background.get()) {
    bg->SetTint(Color(1, 1, 1, 0));
    bg->CrossFadeAlpha(1.0f, FADE_IN, false);
  }
  wipeAction.Start();
  revealing = true;
  // HOLD counts from the start of the wipe-in, so the line stands fully open for about 1.8 s (2.0
  // less the 0.2 of WIPE).
  co_await Wait::Seconds(HOLD);
  wipeAction.Start();
  revealing = false;
  co_await Wait::Seconds(WIPE);
  if (Image* bg = background.get()) bg->CrossFadeAlpha(0.0f, FADE_OUT, false);
  routine = {};
}

// At ratio 0.25 a revealing mask spans 0 to 0.25 and a closing one 0.25 to 1, so both wipes run
// left to right. The text is pinned to the edge that stays still.
void KillIndicator::ApplyWipe() {
  const float r = wipeAction.TrueDone() ? 1.0f : wipeAction.Ratio();
  if (revealing) {
    SetAnchorsX(mask.get(), 0.0f, r);
    PinTextX(text.get(), 0.0f);
  } else {
    SetAnchorsX(mask.get(), r, 1.0f);
    PinTextX(text.get(), 1.0f);
  }
}

void KillIndicator::Update() { ApplyWipe(); }

void KillIndicator::Hide() {
  if (routine) StopRoutine(routine);
  routine = {};
  if (Image* bg = background.get()) {
    bg->gameObject()->SetActive(false);
    bg->SetColor(Color(1, 1, 1, 0));
    // Run may have been stopped in mid-fade, so the tint goes back to opaque.
    bg->SetTint(Color::white());
  }
}

}  // namespace fp
