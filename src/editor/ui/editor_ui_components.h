#pragma once
// Registers the map editor interface's components by name.
namespace fp {
void RegisterEditorUIComponents();
}  // namespace fp
