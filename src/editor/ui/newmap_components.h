#pragma once
// Registers the components of the new-map generator: the biome's terrain generator and pile
// texturer, the generator scene's two windows and the level upload.
namespace fp {
void RegisterNewMapComponents();
}  // namespace fp
