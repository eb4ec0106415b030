#pragma once
// Registers the editor objects and their template assistants by name, and hands the level-file
// layer the editor's builders and writer.

namespace fp {

void RegisterEditorObjectComponents();

}  // namespace fp
