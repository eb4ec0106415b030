#include "editor/ui/editor_panel_components.h"

#include "editor/ui/list_view.h"
#include "editor/ui/list_view_toggle.h"
#include "editor/ui/tree_view.h"
#include "engine/object/component_registry.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {

void RegisterEditorPanelComponents() {
  ComponentRegistry::Register<ListView>("ListView");
  ComponentRegistry::Register<ListViewToggle>("ListViewToggle");
  ComponentRegistry::Register<TreeView>("TreeView");
}

}  // namespace fp
