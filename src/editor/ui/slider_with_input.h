#pragma once
// A labelled slider with a number field beside it. The slider and the field show one value; the
// value may be typed beyond the slider's end up to the input maximum. Setting a value from code is
// silent; the user's changes raise onValueChanged.
#include <string>
#include <vector>

#include "editor/ui/window_base.h"
#include "engine/object/component.h"
#include "engine/object/event.h"
#include "engine/object/reflect.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace fp {

class SliderWithInput : public MonoBehaviour, public IValueChangeCallbackProvider {
 public:
  template <class V>
  void Reflect(V& v) {
    v("slider", slider);
    v("input", input);
    v("label", label);
    v("valueFormat", valueFormat);
  }

  Ref<Slider> slider;
  Ref<InputField> input;
  Ref<Text> label;
  std::string valueFormat;
  float value = 0.0f;
  float minValue = 0.0f, maxInputValue = 1.0f, maxSliderValue = 1.0f;
  std::string lastText;
  float lastSliderValue = 0.0f;
  bool isInitialized = false;
  Event<float> onValueChanged;

  static constexpr const char* RANGE_ERROR = "Maximum input value must be larger or equal to slider.";

  void SetDescription(const std::string& text);
  void SetRange(float min, float max) { SetRange(min, max, max); }
  void SetRange(float min, float maxInput, float maxSlider);
  // Silent.
  void SetValue(float v);
  float GetValue();
  float GetMaximumValue();
  bool isFocused();
  void RegisterOnValueChangeCallback(const DelOnValueChangedCallback& callback) override;

  void Awake() override { Initialize(); }
  void Update() override;

 private:
  void Initialize();
  void Apply(float v, bool silent);
};

}  // namespace fp
