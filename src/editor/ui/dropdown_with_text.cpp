/*
 * Wraps a dropdown and passes its change event on as two events, the index first and then the
 * text. Selection by text is turned into an index, so user choices and selections from code reach
 * listeners through the same hook.
 */
#include "editor/ui/dropdown_with_text.h"

namespace fp {

void DropdownWithText::Hook() {
  // Awake and the setters all call this, so the flag keeps the listener from being added twice.
  // Without a dropdown the flag stays off and a later call can still hook it.
  if (hooked_ || !dropdown) return;
  hooked_ = true;
  dropdown->onValueChanged.AddListener([self = Ref<DropdownWithText>(this)](int index) {
    if (!self) return;
    self->onSelectedIndexChanged.Invoke(index);
    self->onSelectedValueChanged.Invoke(self->GetSelectedValue());
  });
}

void DropdownWithText::SetDescription(const std::string& text) {
  if (description) description->SetText(text);
}

void DropdownWithText::SetOptions(const std::vector<std::string>& texts) {
  Hook();
  if (!dropdown) return;
  dropdown->ClearOptions();
  dropdown->AddOptions(texts);
  dropdown->RefreshShownValue();
}

int DropdownWithText::GetSelectedIndex() const { return dropdown ? dropdown->value() : -1; }

void DropdownWithText::SetSelectedIndex(int index) {
  Hook();
  if (dropdown) dropdown->SetValue(index);
}

std::string DropdownWithText::GetSelectedValue() const {
  if (!dropdown) return {};
  int i = dropdown->value();
  const auto& options = dropdown->options();
  // The range check covers an empty list, where index 0 has no option and the result is an empty
  // string.
  return i >= 0 && i < static_cast<int>(options.size()) ? options[static_cast<size_t>(i)].text : std::string();
}

void DropdownWithText::SetSelectedValue(const std::string& text) {
  int index = -1;
  if (dropdown) {
    const auto& options = dropdown->options();
    for (size_t i = 0; i < options.size(); ++i)
      if (options[i].text == text) {
        index = static_cast<int>(i);
        break;
      }
  }
  SetSelectedIndex(index);
}

}  // namespace fp
