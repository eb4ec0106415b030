#pragma once
// Registers the map editor and the scene constructor by name with their reflected fields.

namespace fp {

void RegisterEditorComponents();

}  // namespace fp
