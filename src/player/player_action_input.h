#pragma once
// A hold-or-toggle adapter of one key binding: with toggling on (always, or while its option
// toggle is set) each press flips the state; otherwise the state is whether the key is held.
#include "core/option_toggle.h"
#include "player/keel_input.h"

namespace fp {

class PlayerActionInput {
 public:
  PlayerActionInput(KeelInput::KeyBinds input, OptionToggle::Id toggleOption)
      : input(input), toggleOption(toggleOption), alwaysToggle(false) {}
  explicit PlayerActionInput(KeelInput::KeyBinds input)
      : input(input), toggleOption(static_cast<OptionToggle::Id>(9)), alwaysToggle(true) {}

  void Update();
  bool GetInput() const;
  void Reset() { toggled = false; }
  bool Toggling() const;

  KeelInput::KeyBinds input;
  OptionToggle::Id toggleOption;
  bool alwaysToggle;
  bool toggled = false;
};

}  // namespace fp
