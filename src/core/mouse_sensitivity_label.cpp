/*
 * Finds its own text control and the parent slider's id once, in Awake, then rewrites the text in
 * every Update. A slider value of 0.75 is squared to 0.5625, rounds to 56 and shows as 0.56.
 */
#include "core/mouse_sensitivity_label.h"

#include <cmath>

#include "core/option_slider.h"
#include "core/options.h"
#include "core/slider_label.h"
#include "engine/object/game_object.h"
#include "engine/ui/text.h"

namespace fp {

void MouseSensitivityLabel::Awake() {
  text = GetComponent<Text>();
  if (Transform* parent = transform()->parent())
    if (OptionSlider* s = parent->gameObject()->GetComponent<OptionSlider>()) id = s->id;
}

void MouseSensitivityLabel::Update() {
  if (Text* t = text.get()) {
    const float n = std::nearbyint(Options::GetScaledMouseSensitivity(id) * 100.0f);
    t->SetText(FormatOptionNumber(n / 100.0f));
  }
}

}  // namespace fp
