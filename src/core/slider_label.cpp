#include "core/slider_label.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fp {

std::string FormatOptionNumber(float value) {
  if (value == 0.0f) value = 0.0f;  // no "-0"
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

void SliderLabel::Awake() { text = GetComponent<Text>(); }

void SliderLabel::Update() {
  Text* t = text.get();
  Slider* s = slider.get();
  if (!t || !s || decimalMultiplier == 0.0f) return;
  const float n = std::nearbyint(s->value() * decimalMultiplier);  // the default rounding: halves to even
  t->SetText(prefix + FormatOptionNumber(n / decimalMultiplier));
}

}  // namespace fp
