#pragma once
// Starts the game library: registers the game's component types with their reflected fields.
// The program calls it once after the engine's libraries started and before it loads templates;
// calling it again is harmless.

namespace fp {

void StartGameLibrary();

}  // namespace fp
