#pragma once
// Starts every engine library: each registers its component types (and their fields) in the
// component registry. The program calls it once before it loads anything; calling it again is
// harmless. The game registers its own types from its own start-up, after this.

namespace fp {

void StartEngineLibraries();

}  // namespace fp
