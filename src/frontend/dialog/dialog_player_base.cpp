/*
 * Types a text into a UI text through a single coroutine. StartPrinting ends the typing in
 * progress, starts Typing and keeps its handle in typingRoutine; Typing then lengthens the shown
 * prefix step by step and calls OnPrintDone after the last character. An empty text skips the
 * coroutine and calls OnPrintDone within StartPrinting itself, so an override must cope with both
 * timings.
 */
#include "frontend/dialog/dialog_player_base.h"

#include <cmath>

#include "core/timed_action.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

namespace fp {

void DialogPlayerBase::Awake() { audioSource = Ref<AudioSource>(GetComponent<AudioSource>()); }

void DialogPlayerBase::OnDisable() {
  // The typing routine ends with the component's object; forget its handle.
  typingRoutine = {};
  isPrintingText = false;
}

void DialogPlayerBase::OnPlayBlipSound() {
  if (AudioSource* source = audioSource.get())
    if (blipSound) source->PlayOneShot(blipSound);
}

void DialogPlayerBase::StartPrinting(Text* target, const std::string& text, int startIndex, bool canFastForward) {
  // Two typings at once would overwrite each other's prefix in the target.
  if (typingRoutine) {
    StopRoutine(typingRoutine);
    typingRoutine = {};
  }
  if (text.empty()) {
    isPrintingText = false;
    OnPrintDone();
    return;
  }
  if (!gameObject() || !gameObject()->activeInHierarchy()) return;
  RoutineHandle handle = StartRoutine(Typing(Ref<Text>(target), DecodeUtf8(text), startIndex < 0 ? 0 : startIndex, canFastForward));
  // A typing that already ended within the call has forgotten itself.
  if (isPrintingText) typingRoutine = handle;
}

Routine DialogPlayerBase::Typing(Ref<Text> target, std::u32string text, int startIndex, bool canFastForward) {
  const int length = static_cast<int>(text.size());
  auto show = [&](int count) {
    if (Text* t = target.get()) t->SetText(EncodeUtf8(std::u32string_view(text).substr(0, static_cast<size_t>(std::min(count, length)))));
  };
  show(startIndex + 1);
  isPrintingText = true;
  co_await Wait::Seconds(START_DELAY);
  TimedAction blipTimer(0.0f);
  for (int i = startIndex;; ++i) {
    // The state is cleared before OnPrintDone, so an override that starts the next print there
    // does not stop the routine it is called from.
    if (i >= length) {
      isPrintingText = false;
      typingRoutine = {};
      OnPrintDone();
      co_return;
    }
    show(i + 1);
    const char32_t c = text[static_cast<size_t>(i)];
    const bool pause = IsPauseCharacter(c), skipped = IsSkippedCharacter(c);
    isPrintingNormalCharacter = !pause && !skipped;
    if (isPrintingNormalCharacter && blipTimer.TrueDone()) {
      blipTimer.StartLifetime(Random::Range(BLIP_INTERVAL_MIN, BLIP_INTERVAL_MAX));
      OnPlayBlipSound();
    }
    // A skipped character waits for nothing, so it appears together with the one after it.
    if (skipped) continue;
    if (canFastForward && GetFastForwardKey())
      co_await Wait::Seconds(FAST_FORWARD_DELAY);
    else if (pause)
      co_await Wait::Seconds(PAUSE_DELAY);
    else
      co_await Wait::Seconds(CHARACTER_DELAY);
  }
}

void DialogPlayerBase::SetFontSize(Text* text, int lines) {
  if (!text || lines <= 0) return;
  RectTransform* rt = text->rectTransform();
  if (!rt) return;
  const Rect rect = rt->rect();
  // A rectangle not laid out yet has no size to fit.
  if (rect.height <= 0.0f || rect.width <= 0.0f) return;
  text->fontSize = REFERENCE_FONT_SIZE;
  const std::string kept = text->text();
  text->SetText("|");
  const float h = text->GetPreferredHeight(rect.width);
  text->SetText(kept);
  if (h <= 0.0f) return;
  text->fontSize = static_cast<int>(std::floor(REFERENCE_FONT_SIZE / h * (rect.height / static_cast<float>(lines))));
}

bool DialogPlayerBase::GetNextLineInput() {
  return Input::GetKeyDown(KeyCode::Space) || Input::GetKeyDown(KeyCode::Return) || Input::GetMouseButtonDown(0);
}

bool DialogPlayerBase::GetFastForwardKey() { return Input::GetKey(KeyCode::LeftShift); }

}  // namespace fp
