/*
 * Runs one fade at a time from shared state: StartFade records the type, direction and timer, and
 * LateUpdate turns the timer's ratio into eye-lid positions. The full-screen image's alpha runs in
 * its own cross-fade, so LateUpdate only switches that image on or off.
 */
#include "frontend/effect_ui.h"

#include "engine/object/game_object.h"

namespace fp {

void EffectUi::ChangeFadeColor(const Color& color, float duration) {
  EffectUi* e = instance.get();
  if (!e) return;
  for (const Ref<Graphic>& g : e->fadeGraphics)
    if (Graphic* graphic = g.get()) graphic->CrossFadeColor(color, duration, false, false, true);
}

void EffectUi::ClearFades() { StartFade(FadeType::FullScreen, 0.0f, Color::black(), false); }

void EffectUi::StartFade(FadeType type, float duration, const Color& color, bool toColor) {
  // 1
  ChangeFadeColor(color, 0.0f);
  // 2: the previous fade's type decides whether the full-screen image fades.
  if (CoversFullScreen(fadeType))
    if (RawImage* image = fadeImage.get()) image->CrossFadeAlpha(toColor ? 1.0f : 0.0f, duration, false);
  // 3
  fadeType = type;
  fadingOut = toColor;
  fadeAction.StartLifetime(duration);
  // A fade of 0 s is over before the next frame: show its end state now.
  if (duration <= 0.0f) LateUpdate();
}

void EffectUi::LateUpdate() {
  // 1
  const bool over = fadeAction.TrueDone();
  const float ratio = fadeAction.Ratio();
  // How far the lids are open: 1 is open, 0 shut. A fade-out a quarter done gives 1 - 0.25 = 0.75,
  // which puts the top lid's anchors at 0.75 and the bottom lid's at 0.25.
  const float a = over ? 0.0f : (fadingOut ? 1.0f - ratio : ratio);
  RawImage* image = fadeImage.get();
  // 2
  if (!over || fadingOut) {
    // A finished fade-out still comes through here and keeps the screen covered until another fade
    // starts; only a finished fade-in reaches step 3.
    if (image) image->SetEnabled(CoversFullScreen(fadeType));
    if (UsesEyeLids(fadeType)) {
      if (RectTransform* parent = eyeLidParent.get()) {
        parent->gameObject()->SetActive(true);
        parent->SetLocalScale(Vector3(1.0f, 0.9f * a + 0.1f, 1.0f));
      }
      if (RectTransform* top = eyeLidTop.get()) top->SetAnchors(Vector2(0.0f, a), Vector2(1.0f, a));
      if (RectTransform* bottom = eyeLidBottom.get()) bottom->SetAnchors(Vector2(0.0f, 1.0f - a), Vector2(1.0f, 1.0f - a));
      // Leaves before step 4, which would hide the lids just placed.
      return;
    }
  } else if (image) {
    // 3
    image->SetEnabled(false);
  }
  // 4
  if (RectTransform* parent = eyeLidParent.get()) parent->gameObject()->SetActive(false);
}

}  // namespace fp
