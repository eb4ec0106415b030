/*
 * Both getters and the setter go through FindLabel, so they agree on which text is the label. A
 * null control or object, or one without a text, reads as an empty string and ignores a set.
 */
#include "editor/ui/ui_extensions.h"

#include "engine/object/game_object.h"
#include "engine/ui/text.h"

namespace fp {

Text* UIExtensions::FindLabel(const GameObject& control) {
  for (int i = 0; i < control.transform()->childCount(); ++i) {
    GameObject* child = control.transform()->GetChild(i)->gameObject();
    // A child named "Text" that holds no text component does not end the search; later children
    // are still tried.
    if (child->name() == "Text")
      if (Text* t = child->GetComponentInChildren<Text>(true)) return t;
  }
  return control.GetComponentInChildren<Text>(true);
}

void UIExtensions::SetText(Component* control, const std::string& text) {
  if (!control) return;
  if (Text* t = FindLabel(*control->gameObject())) t->SetText(text);
}

std::string UIExtensions::GetText(Component* control) { return control ? GetObjectText(control->gameObject()) : std::string(); }

std::string UIExtensions::GetObjectText(const GameObject* object) {
  Text* t = object ? FindLabel(*object) : nullptr;
  return t ? t->text() : std::string();
}

}  // namespace fp
