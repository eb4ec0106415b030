/*
 * Keeps one number in step between a slider and a text field. Update polls both widgets for user
 * changes, and SetValue brings in values from code; both end in Apply, which clamps, stores the
 * value, rewrites the widgets and decides whether to raise the event. Apply also remembers what it
 * wrote in lastSliderValue and lastText, and Update compares against these to tell a user's change
 * from its own.
 */
#include "editor/ui/slider_with_input.h"

#include <algorithm>

#include "editor/map_editor.h"
#include "editor/me_input.h"
#include "editor/ui/number_text.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"

namespace fp {

void SliderWithInput::Initialize() {
  // Runs once, from Awake or from an earlier call that needs the widgets, so a window may set the
  // range or value before Awake.
  if (isInitialized) return;
  isInitialized = true;
  if (!slider) slider = Ref<Slider>(GetComponentInChildren<Slider>(true));
  if (!input) input = Ref<InputField>(GetComponentInChildren<InputField>(true));
  if (!label) {
    for (Text* t : GetComponentsInChildren<Text>(true)) {
      // The field's and the slider's own texts are passed over, or SetDescription would write into
      // them.
      if (input && (t == input->textComponent.get() || t->GetComponentInParent<InputField>(true))) continue;
      if (slider && t->GetComponentInParent<Slider>(true)) continue;
      label = Ref<Text>(t);
      break;
    }
  }
  if (slider) {
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxSliderValue);
  }
}

void SliderWithInput::SetDescription(const std::string& text) {
  Initialize();
  if (label) label->SetText(text);
}

void SliderWithInput::SetRange(float min, float maxInput, float maxSlider) {
  Initialize();
  // The input limit may not lie below the slider's: SetRange(0, 5, 10) logs the error and
  // continues with 10 for both.
  if (maxInput < maxSlider) {
    Log::Error(RANGE_ERROR);
    maxInput = maxSlider;
  }
  minValue = min;
  maxInputValue = maxInput;
  maxSliderValue = maxSlider;
  if (slider) {
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxSliderValue);
  }
}

void SliderWithInput::SetValue(float v) { Apply(v, true); }

float SliderWithInput::GetValue() {
  Initialize();
  return value;
}

float SliderWithInput::GetMaximumValue() {
  Initialize();
  return maxInputValue;
}

void SliderWithInput::Apply(float v, bool silent) {
  Initialize();
  float clamped = std::clamp(v, minValue, maxInputValue);
  float old = value;
  value = clamped;
  if (slider) {
    slider->SetValueWithoutNotify(clamped);
    // Read back rather than copied from clamped, so a slider that holds a different number is not
    // mistaken for a drag in the next Update.
    lastSliderValue = slider->value();
  }
  lastText = NumberText::Format(clamped, valueFormat);
  if (input) input->SetTextWithoutNotify(lastText);
  if (old != clamped && !silent) onValueChanged.Invoke(clamped);
}

void SliderWithInput::Update() {
  Initialize();
  if (!input || !slider) return;
  // Text still being typed is left alone; it is parsed once the field loses focus and differs from
  // lastText. Text that does not parse changes nothing.
  if (input->isFocused() || input->text() == lastText) {
    if (slider->value() != lastSliderValue) Apply(slider->value(), false);
  } else if (std::optional<float> typed = NumberText::Parse(input->text())) {
    Apply(*typed, false);
  }
}

bool SliderWithInput::isFocused() {
  Initialize();
  if (input && input->isFocused()) return true;
  MeInput* in = MapEditor::instance ? MapEditor::instance->GetInput() : nullptr;
  return in && slider && in->IsFocusOnUI(slider->gameObject());
}

void SliderWithInput::RegisterOnValueChangeCallback(const DelOnValueChangedCallback& callback) {
  onValueChanged.AddListener([callback](float) {
    if (callback) callback();
  });
}

}  // namespace fp
