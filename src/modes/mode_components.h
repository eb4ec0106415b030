#pragma once
// Registers the game modes, capture and spawn points, spawners, triggers and scripted paths by name with their reflected fields.

namespace fp {

void RegisterModeComponents();

}  // namespace fp
