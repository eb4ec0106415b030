#pragma once
// Registers the player's component types (the mover and its input, the first-person rig and the
// recoil followers) by name, for templates and scenes.
namespace fp {

void RegisterPlayerComponents();

}  // namespace fp
