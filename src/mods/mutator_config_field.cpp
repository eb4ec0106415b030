/*
 * Binds one row of the configuration menu to one mutator field and edits that field in place.
 * SetField sorts the field into one of seven typed pointers, shows the matching widget, connects
 * the listeners and displays the value. An edit then runs from the widget's listener to its On...
 * handler, which writes the value into the field and calls RefreshWidgets to show what was stored.
 * The isRefreshing flag keeps the handlers from acting while that display is under way.
 */
#include "mods/mutator_config_field.h"

#include <cmath>
#include <exception>

#include "engine/runtime/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "mods/mutator_configuration.h"

namespace fp {

// Works in double to keep the scaling accurate: 0.126 becomes 12.6, then 13, and gives 0.13, while
// 0.125 becomes 12.5, then 12, and gives 0.12.
float MutatorConfigField::RoundToHundredths(float value) {
  // nearbyint rounds an exact half to the even neighbour.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * 100.0) / 100.0);
}

// At most one typed pointer is set afterwards. A null field leaves all of them null, so the
// handlers ignore edits although the widgets keep their last look. A field of another class still
// gets its name shown, but no input widget.
void MutatorConfigField::SetField(MutatorConfigurationSortableField* field) {
  label = nullptr;
  integerField = nullptr;
  floatField = nullptr;
  stringField = nullptr;
  rangeField = nullptr;
  boolField = nullptr;
  dropdownField = nullptr;
  if (!field) return;
  // By the exact class of the field.
  if (typeid(*field) == typeid(MutatorConfigurationLabel)) label = static_cast<MutatorConfigurationLabel*>(field);
  else if (typeid(*field) == typeid(IntegerConfigurationField)) integerField = static_cast<IntegerConfigurationField*>(field);
  else if (typeid(*field) == typeid(FloatConfigurationField)) floatField = static_cast<FloatConfigurationField*>(field);
  else if (typeid(*field) == typeid(StringConfigurationField)) stringField = static_cast<StringConfigurationField*>(field);
  else if (typeid(*field) == typeid(RangeConfigurationField)) rangeField = static_cast<RangeConfigurationField*>(field);
  else if (typeid(*field) == typeid(BoolConfigurationField)) boolField = static_cast<BoolConfigurationField*>(field);
  else if (typeid(*field) == typeid(DropdownConfigurationField)) dropdownField = static_cast<DropdownConfigurationField*>(field);
  if (Text* l = fieldLabel.get()) {
    l->SetText(field->displayName);
    if (label) {
      // A heading row: its text takes the whole row, centred.
      if (auto* rt = l->gameObject()->GetComponent<RectTransform>()) rt->SetAnchorMax(Vector2(1, 1));
      l->alignment = TextAnchor::MiddleCenter;
    }
  }
  // Integer, float and string fields share one text box; the listener in Wire decides how its text
  // is read.
  if (GameObject* g = textFieldParent.get()) g->SetActive(integerField || floatField || stringField);
  if (GameObject* g = sliderParent.get()) g->SetActive(rangeField != nullptr);
  if (GameObject* g = toggleParent.get()) g->SetActive(boolField != nullptr);
  if (GameObject* g = dropdownParent.get()) g->SetActive(dropdownField != nullptr);
  if (rangeField)
    if (Slider* s = slider.get()) {
      // The limits are set before RefreshWidgets places the value, so the handle is shown against
      // this field's own range.
      s->SetMinValue(rangeField->value.min);
      s->SetMaxValue(rangeField->value.max);
      s->SetWholeNumbers(rangeField->value.wholeNumbers);
    }
  if (dropdownField)
    if (Dropdown* d = dropdown.get()) {
      // The old options are cleared first, or those of a field shown earlier would stay in front
      // and shift the indices.
      d->ClearOptions();
      d->AddOptions(dropdownField->value.labels);
    }
  Wire();
  RefreshWidgets();
}

// Old listeners are removed first, because SetField may run again on the same row and each edit
// would then be handled more than once. This also drops listeners added by anyone else. The
// callbacks hold a Ref to the row and check it, so an event arriving after the row is gone does
// nothing.
void MutatorConfigField::Wire() {
  Ref<MutatorConfigField> self(this);
  if (InputField* f = inputField.get()) {
    f->onEndEdit.RemoveAllListeners();
    f->onEndEdit.AddListener([self](const std::string& text) {
      MutatorConfigField* row = self.get();
      if (!row) return;
      // The typed pointer is looked up at the time of the edit, so the listener follows whichever
      // field the row holds then.
      if (row->integerField) row->OnIntegerEdited(text);
      else if (row->floatField) row->OnFloatEdited(text);
      else if (row->stringField) row->OnStringEdited(text);
    });
  }
  if (Slider* s = slider.get()) {
    s->onValueChanged.RemoveAllListeners();
    s->onValueChanged.AddListener([self](float v) {
      if (MutatorConfigField* row = self.get()) row->OnSliderChanged(v);
    });
  }
  if (Toggle* t = toggle.get()) {
    t->onValueChanged.RemoveAllListeners();
    t->onValueChanged.AddListener([self](bool on) {
      if (MutatorConfigField* row = self.get()) row->OnBoolChanged(on);
    });
  }
  if (Dropdown* d = dropdown.get()) {
    d->onValueChanged.RemoveAllListeners();
    d->onValueChanged.AddListener([self](int i) {
      if (MutatorConfigField* row = self.get()) row->OnDropdownChanged(i);
    });
  }
}

// Text that ParseInt rejects stores 0 instead of keeping the former value. The refresh then
// replaces what was typed with the stored number.
void MutatorConfigField::OnIntegerEdited(const std::string& text) {
  if (isRefreshing || !integerField) return;
  if (!MutatorConfiguration::ParseInt(text, integerField->value)) integerField->value = 0;
  RefreshWidgets();
}

// Rejected text stores 0 here too, and the box then shows the value in the form FloatText gives
// it.
void MutatorConfigField::OnFloatEdited(const std::string& text) {
  if (isRefreshing || !floatField) return;
  if (!MutatorConfiguration::ParseFloat(text, floatField->value)) floatField->value = 0.0f;
  RefreshWidgets();
}

// The text is stored as typed, an empty one included.
void MutatorConfigField::OnStringEdited(const std::string& text) {
  if (isRefreshing || !stringField) return;
  stringField->value = text;
  RefreshWidgets();
}

// The slider's value is rounded before it is stored, and the refresh moves the handle and the
// label to the rounded value, so a drag to 0.126 ends at 0.13.
void MutatorConfigField::OnSliderChanged(float value) {
  if (isRefreshing || !rangeField) return;
  rangeField->value.value = RoundToHundredths(value);
  RefreshWidgets();
}

void MutatorConfigField::OnBoolChanged(bool on) {
  if (isRefreshing || !boolField) return;
  boolField->value = on;
  RefreshWidgets();
}

// Only the chosen index is stored; the labels in the field stay as they are.
void MutatorConfigField::OnDropdownChanged(int index) {
  if (isRefreshing || !dropdownField) return;
  dropdownField->value.index = index;
  RefreshWidgets();
}

// Copies the field's value into its widgets. The setters without notification and the isRefreshing
// flag both keep this from being taken for a user's edit, which would call back into this method.
void MutatorConfigField::RefreshWidgets() {
  isRefreshing = true;
  try {
    if (InputField* f = inputField.get()) {
      if (integerField) f->SetTextWithoutNotify(std::to_string(integerField->value));
      else if (floatField) f->SetTextWithoutNotify(MutatorConfiguration::FloatText(floatField->value));
      else if (stringField) f->SetTextWithoutNotify(stringField->value);
    }
    if (rangeField) {
      if (Slider* s = slider.get()) s->SetValueWithoutNotify(rangeField->value.value);
      if (Text* t = sliderLabel.get()) t->SetText(MutatorConfiguration::FloatText(rangeField->value.value));
    }
    if (boolField)
      if (Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(boolField->value);
    if (dropdownField)
      if (Dropdown* d = dropdown.get()) d->SetValueWithoutNotify(dropdownField->value.index);
  } catch (const std::exception& e) {
    // The exception is logged and goes no further, so the flag below is still cleared; left set,
    // it would make the handlers ignore every later edit.
    Log::Exception(e, "showing a mutator field");
  }
  isRefreshing = false;
}

}  // namespace fp
