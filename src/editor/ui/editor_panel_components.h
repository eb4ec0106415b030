#pragma once
// Registers the components of the editor's lists, hierarchy, toolbar and level file dialogs by
// name, so that templates and scene documents can hold them.
namespace fp {

void RegisterEditorPanelComponents();

}  // namespace fp
