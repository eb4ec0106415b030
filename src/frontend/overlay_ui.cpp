/*
 * Runs two independent displays: a timed message that is re-evaluated each frame, and a countdown
 * picture hidden by a delayed call.
 */
#include "frontend/overlay_ui.h"

#include "frontend/ingame_ui.h"

namespace fp {

void OverlayUi::Awake() {
  SingletonComponent::Awake();
  if (!canvas) canvas = GetComponent<Canvas>();
  // Registered under the same name that ShowCountDownText passes to Invoke; the two strings must
  // match.
  RegisterInvokable("HideCountDown", [this] {
    if (GameObject* c = countDown.get()) c->SetActive(false);
  });
}

void OverlayUi::ShowOverlayText(const std::string& text, float seconds) {
  OverlayUi* ui = instance.get();
  if (!ui) return;
  if (Text* t = ui->overlayText.get()) t->SetText(text);
  ui->overlayAction.StartLifetime(seconds);
}

void OverlayUi::ShowCountDownText() {
  if (GameObject* c = countDown.get()) c->SetActive(true);
  Invoke("HideCountDown", COUNT_DOWN_TIME);
}

void OverlayUi::Update() {
  IngameUi* hud = IngameUi::instance.get();
  Canvas* hudCanvas = hud ? hud->canvas.get() : nullptr;
  // With no HUD, or a HUD without a canvas, the overlay canvas is switched off too.
  if (Canvas* c = canvas.get()) c->SetEnabled(hudCanvas && hudCanvas->enabled());
  const bool showing = !overlayAction.TrueDone();
  if (Text* t = overlayText.get()) t->SetEnabled(showing);
  if (GameObject* i = image.get()) i->SetActive(showing);
}

}  // namespace fp
