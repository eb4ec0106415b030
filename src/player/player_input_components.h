#pragma once
// Registers the player's touch controls, key bindings and input presets by name with their reflected fields.

namespace fp {

void RegisterPlayerInputComponents();

}  // namespace fp
