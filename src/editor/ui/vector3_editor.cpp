/*
 * Joins up to three number inputs into one vector: a change in one rereads all three and reports
 * the result. An absent input is skipped when writing and reads as 0.
 */
#include "editor/ui/vector3_editor.h"

namespace fp {

// Runs from Awake and from SetValue, whichever comes first; the flag keeps the listeners from
// being added twice.
void Vector3Editor::Hook() {
  if (hooked_) return;
  hooked_ = true;
  for (Ref<FloatInput>* in : {&xInput, &yInput, &zInput})
    if (*in) (*in)->onValueChanged.AddListener([self = Ref<Vector3Editor>(this)](float) {
      if (self) self->onValueChanged.Invoke(self->GetValue());
    });
}

void Vector3Editor::SetDescription(const std::string& text) {
  if (description) description->SetText(text);
}

void Vector3Editor::SetValue(float x, float y, float z) {
  Hook();
  if (xInput) xInput->SetValue(x);
  if (yInput) yInput->SetValue(y);
  if (zInput) zInput->SetValue(z);
}

Vector3 Vector3Editor::GetValue() const {
  return Vector3(xInput ? xInput->GetValue() : 0.0f, yInput ? yInput->GetValue() : 0.0f, zInput ? zInput->GetValue() : 0.0f);
}

bool Vector3Editor::isFocused() const {
  return (xInput && xInput->isFocuesed()) || (yInput && yInput->isFocuesed()) || (zInput && zInput->isFocuesed());
}

}  // namespace fp
