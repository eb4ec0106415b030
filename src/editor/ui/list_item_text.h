#pragma once
// The label of a list item: a button's or a toggle's text, and switching the layout of a whole
// item tree on and off. The list views and the tree share these so that every list item keeps
// one rule for where its label lives.
#include <string>

namespace fp {

class Component;
class GameObject;

struct ListItemText {
  // The first text in the control's child object named "Text", or, without such a child, the
  // first text on the control's object or below it; none leaves the control as it is.
  static void Set(const Component& control, const std::string& text);
  static std::string Get(const Component& control);
  // Enables or disables every layout group of the object and of all its descendants, active or
  // not: on from the outermost to the innermost, off from the innermost to the outermost.
  static void EnableLayoutGroups(const GameObject& root, bool on);
};

}  // namespace fp
