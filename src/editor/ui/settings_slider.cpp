/*
 * Both controls feed Change, which stores the clamped value through SetValue, writes it back to
 * both controls and then reports it if it differs.
 */
#include "editor/ui/settings_slider.h"

#include <cstdio>
#include <cstdlib>

namespace fp {

void SettingsSlider::Bind(Ref<Slider> slider, Ref<InputField> input, LevelSettings::Range range, std::string format) {
  slider_ = std::move(slider);
  input_ = std::move(input);
  format_ = std::move(format);
  // Done before the listeners are added, so setting the limits cannot reach Change while binding.
  SetRange(range);
  if (slider_) slider_->onValueChanged.AddListener([this](float v) {
    if (!setting_) Change(v);
  });
  if (input_) input_->onEndEdit.AddListener([this](const std::string& text) {
    if (setting_) return;
    char* end = nullptr;
    // Parsing stops at the first unfit character: "12abc" gives 12, while "abc" leaves end at the
    // start and is ignored.
    const float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str()) Change(v);  // a text that is no number changes nothing
  });
}

void SettingsSlider::SetRange(LevelSettings::Range range) {
  range_ = range;
  if (slider_) {
    slider_->SetMinValue(range.min);
    slider_->SetMaxValue(range.maxSlider);
  }
}

void SettingsSlider::SetValue(float v) {
  // Control events that arrive during the update are ignored, which prevents a loop.
  setting_ = true;
  value_ = range_.Clamp(v);
  if (slider_) slider_->SetValueWithoutNotify(range_.SliderPosition(value_));
  if (input_) input_->SetTextWithoutNotify(Format(value_, format_));
  setting_ = false;
}

void SettingsSlider::Change(float v) {
  const float old = value_;
  SetValue(v);
  // Compared after clamping: with an input maximum of 10 and the value at 10, typing 15 rewrites
  // the text to 10 and runs no callback.
  if (value_ != old && onValueChanged) onValueChanged(value_);
}

std::string SettingsSlider::Format(float v, const std::string& format) {
  char buffer[64];
  if (format == "0.00")
    std::snprintf(buffer, sizeof buffer, "%.2f", v);
  else if (format == "0.0")
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
  else if (format == "0")
    std::snprintf(buffer, sizeof buffer, "%.0f", v);
  else
    std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

}  // namespace fp
