#pragma once
// The menu scene's widget bindings: a button, toggle or dropdown on the same object calls one
// menu operation by name, so which widget does what is data of the scene. A button passes
// `argument`, a dropdown its value, a toggle 1 when switched on and 0 when off; `text` is the
// operation's text argument (a language code).
#include <functional>
#include <string>

#include "engine/object/component.h"

namespace fp {

class MenuAction : public MonoBehaviour {
 public:
  std::string action;
  int argument = 0;
  std::string text;

  template <class V>
  void Reflect(V& v) {
    v("action", action);
    v("argument", argument);
    v("text", text);
  }

  void Awake() override;
  // Runs the named operation; false (logged) for a name no operation has.
  static bool Run(const std::string& action, int argument, const std::string& text);
  // Whether an operation of that name exists (for checking scene data).
  static bool Exists(const std::string& action);
};

}  // namespace fp
