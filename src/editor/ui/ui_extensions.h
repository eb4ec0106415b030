#pragma once
// Reading and setting the label of a button or toggle: the first text in its child named "Text",
// else the first text in the control or below it.
#include <string>

namespace fp {

class Component;
class GameObject;
class Text;

struct UIExtensions {
  static Text* FindLabel(const GameObject& control);
  static void SetText(Component* control, const std::string& text);
  static std::string GetText(Component* control);
  static std::string GetObjectText(const GameObject* object);
};

}  // namespace fp
