/*
 * Pointer events store a scaled movement in pos_begin, which GetAixsDelta hands to the controllers
 * until LateUpdate clears it. Readers therefore have to poll before that point in the frame.
 */
#include "player/input_aimer_aixs.h"

#include <cmath>
#include <string>

#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/screen.h"
#include "engine/runtime/run_reset.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fp {

void InputAimerAixs::Start() {
  if (Transform* parent = transform()->parent())
    if (Transform* s = parent->Find("SliderModifier")) {
      sliderModifier = s->GetComponentInChildren<Slider>(true);
      sliderText = s->GetComponentInChildren<Text>(true);
    }
  RefreshSliderText();
}

void InputAimerAixs::Move(Vector2 delta) {
  // With GlobalScale 1 and the slider at 10, k is 60, so dragging 192 pixels on a 1920 pixel wide
  // screen gives 6.
  float k = GlobalScale * 50.0f;
  if (Slider* s = sliderModifier.get()) k += s->value();
  // A screen size of zero counts as 1 to avoid dividing by zero.
  const float w = static_cast<float>(Screen::width() > 0 ? Screen::width() : 1);
  const float h = static_cast<float>(Screen::height() > 0 ? Screen::height() : 1);
  pos_begin = Vector2(k * delta.x / w, k * delta.y / h);
  RefreshSliderText();
  IsTouch = true;
}

void InputAimerAixs::Release() {
  pos_begin = Vector2::zero();
  IsTouch = false;
}

void InputAimerAixs::OnDisable() { Release(); }

void InputAimerAixs::LateUpdate() {
  // IsTouch is left alone, as a resting finger still counts as a touch.
  pos_begin = Vector2::zero();
  RefreshSliderText();
}

void InputAimerAixs::RefreshSliderText() {
  Slider* s = sliderModifier.get();
  Text* t = sliderText.get();
  if (s && t) t->SetText(std::to_string(static_cast<int>(s->value())));
}

namespace {
// The run's reset lifts the finger off the aim area.
const bool kInputAimerAixsReset = RunReset::Add("InputAimerAixs", [] {
  InputAimerAixs::IsTouch = false;
});
}  // namespace

}  // namespace fp
