/*
 * Turns the end of an edit into a number, rewrites the field in the standard format and then
 * notifies. Values set from code take the same path without the event.
 */
#include "editor/ui/float_input.h"

#include "editor/ui/number_text.h"

namespace fp {

void FloatInput::Hook() {
  if (hooked_ || !input) return;
  hooked_ = true;
  input->onEndEdit.AddListener([self = Ref<FloatInput>(this)](const std::string& text) {
    if (self) self->OnEndEdit(text);
  });
}

void FloatInput::SetDescription(const std::string& text) {
  if (description) description->SetText(text);
}

void FloatInput::SetValue(float v) {
  Hook();
  lastText = NumberText::Format(v);
  if (input) input->SetTextWithoutNotify(lastText);
}

float FloatInput::GetValue() const { return NumberText::ParseLenient(input ? input->text() : std::string()); }

void FloatInput::OnEndEdit(const std::string& text) {
  // This compares text, not numbers: another spelling of the same number still notifies.
  if (text == lastText) return;
  float v = NumberText::ParseLenient(text);
  SetValue(v);
  onValueChanged.Invoke(v);
}

}  // namespace fp
