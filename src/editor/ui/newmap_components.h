#pragma once
// Registers the components of the new-map generator: the biome's terrain generator and pile
// texturer, and the generator scene's two windows.
namespace fp {
void RegisterNewMapComponents();
}  // namespace fp
