#pragma once
// The key-binding library. This holds the switches the game core sets so far.

namespace fp {

class KeelInput {
 public:
  // While set, bindings on the number-row keys 0 to 9 are ignored; cleared on every scene load.
  static inline bool ignoreNumberRowBinds = false;
  // Dead zone within which a joystick axis used as a button counts as released; the options
  // write it on every apply.
  static inline float AXIS_BUTTON_DEADZONE = 0.5f;
};

}  // namespace fp
