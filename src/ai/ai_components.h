#pragma once
// Registers the AI's cover, pathfinding, order, squad and detection components by name with their reflected fields.

namespace fp {

void RegisterAiComponents();

}  // namespace fp
