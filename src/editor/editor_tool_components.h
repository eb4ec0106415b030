#pragma once
// Registers the editor's tool manager, gizmos and their helper components by name.

namespace fp {

void RegisterEditorToolComponents();

}  // namespace fp
