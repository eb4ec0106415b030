/*
 * Passes an input field's changes and edit ends on to the component's own events, subscribing
 * once, in Awake or the first SetText.
 */
#include "editor/ui/input_with_text.h"

namespace fp {

void InputWithText::Hook() {
  // Without an input hooked_ stays false, so a later call can still subscribe.
  if (hooked_ || !input) return;
  hooked_ = true;
  input->onValueChanged.AddListener([self = Ref<InputWithText>(this)](const std::string& t) {
    if (self) self->onTextChanged.Invoke(t);
  });
  input->onEndEdit.AddListener([self = Ref<InputWithText>(this)](const std::string& t) {
    if (self) self->onEndEdit.Invoke(t);
  });
}

void InputWithText::SetDescription(const std::string& text) {
  if (description) description->SetText(text);
}

void InputWithText::SetText(const std::string& text) {
  Hook();
  if (input) input->SetText(text);
}

std::string InputWithText::GetText() const { return input ? input->text() : std::string(); }

}  // namespace fp
