#pragma once
// One row of the mutator configuration menu: the field's label and the widget of its kind (a
// text field for integers, floats and strings, a slider for a range, a toggle, a dropdown; a label
// row has none). A change is stored in the field at once; setting the widgets from the field never
// writes back.
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace fp {

class Dropdown;
class InputField;
class Slider;
class Text;
class Toggle;
class MutatorConfigurationSortableField;
class MutatorConfigurationLabel;
class IntegerConfigurationField;
class FloatConfigurationField;
class StringConfigurationField;
class RangeConfigurationField;
class BoolConfigurationField;
class DropdownConfigurationField;

class MutatorConfigField : public MonoBehaviour {
 public:
  Ref<GameObject> textFieldParent, sliderParent, toggleParent, dropdownParent;
  Ref<Text> fieldLabel;
  Ref<InputField> inputField;
  Ref<Slider> slider;
  Ref<Text> sliderLabel;
  Ref<Toggle> toggle;
  Ref<Dropdown> dropdown;
  template <class V>
  void Reflect(V& v) {
    v("textFieldParent", textFieldParent);
    v("sliderParent", sliderParent);
    v("toggleParent", toggleParent);
    v("dropdownParent", dropdownParent);
    v("fieldLabel", fieldLabel);
    v("inputField", inputField);
    v("slider", slider);
    v("sliderLabel", sliderLabel);
    v("toggle", toggle);
    v("dropdown", dropdown);
  }

  void SetField(MutatorConfigurationSortableField* field);
  void RefreshWidgets();
  // The widgets' handlers.
  void OnIntegerEdited(const std::string& text);
  void OnFloatEdited(const std::string& text);
  void OnStringEdited(const std::string& text);
  void OnSliderChanged(float value);
  void OnBoolChanged(bool on);
  void OnDropdownChanged(int index);
  // A slider's value as a range field keeps it: two decimals, an exact half to the even hundredth.
  static float RoundToHundredths(float value);

  MutatorConfigurationLabel* label = nullptr;
  IntegerConfigurationField* integerField = nullptr;
  FloatConfigurationField* floatField = nullptr;
  StringConfigurationField* stringField = nullptr;
  RangeConfigurationField* rangeField = nullptr;
  BoolConfigurationField* boolField = nullptr;
  DropdownConfigurationField* dropdownField = nullptr;
  bool isRefreshing = false;

 protected:
  void OnEnable() override { RefreshWidgets(); }

 private:
  void Wire();
};

}  // namespace fp
