#pragma once
// A slider with a typed number beside it, as the settings windows and the terrain sidebar use
// them: moving the slider or ending an edit with a number sets the value (typed values may pass
// the slider's end up to the range's input maximum) and runs the change callback; setting the
// value from code is silent. Not a component: its window owns it and names the two controls.
#include <functional>
#include <string>

#include "editor/ui/level_settings.h"
#include "engine/object/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/slider.h"

namespace fp {

class SettingsSlider {
 public:
  // Hooks the controls (either may be missing) and gives the slider the range.
  void Bind(Ref<Slider> slider, Ref<InputField> input, LevelSettings::Range range, std::string format = "");
  void SetRange(LevelSettings::Range range);
  // Silent: the value kept within the range, the slider at its position, the text formatted.
  void SetValue(float v);
  float GetValue() const { return value_; }
  const LevelSettings::Range& range() const { return range_; }
  // The number as the input shows it: "0.00" two decimals, "0.0" one, "0" none, else general.
  static std::string Format(float v, const std::string& format);

  std::function<void(float)> onValueChanged;

 private:
  void Change(float v);
  Ref<Slider> slider_;
  Ref<InputField> input_;
  LevelSettings::Range range_;
  std::string format_;
  float value_ = 0.0f;
  bool setting_ = false;
};

}  // namespace fp
