#pragma once
// Registers the editor's input sampler, cameras and selection components by name.

namespace fp {

void RegisterEditorControlComponents();

}  // namespace fp
