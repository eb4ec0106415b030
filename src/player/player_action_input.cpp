/*
 * Flips a stored state on each press while toggling and otherwise reads the key directly, so
 * toggling depends on Update running every frame.
 */
#include "player/player_action_input.h"

#include "core/options.h"

namespace fp {

bool PlayerActionInput::Toggling() const { return alwaysToggle || Options::GetToggle(toggleOption); }

void PlayerActionInput::Update() {
  if (Toggling() && KeelInput::GetButtonDown(input)) toggled = !toggled;
}

bool PlayerActionInput::GetInput() const { return Toggling() ? toggled : KeelInput::GetButton(input); }

}  // namespace fp
