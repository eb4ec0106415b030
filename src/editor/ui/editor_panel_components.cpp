#include "editor/ui/editor_panel_components.h"

#include "editor/ui/hierarchy_sidebar_ui.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/list_view.h"
#include "editor/ui/load_map_ui.h"
#include "editor/ui/save_map_ui.h"
#include "editor/ui/tools_menu_ui.h"
#include "editor/ui/tree_view.h"
#include "engine/object/component_registry.h"
#include "editor/ui/window_frame.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace fp {

void RegisterEditorPanelComponents() {
  ComponentRegistry::Register<ListView>("ListView");
  // ListViewToggle is registered by the first document that places one (the terrain sidebar's
  // layer list): a registered type must be reached by some document.
  ComponentRegistry::Register<TreeView>("TreeView");
  ComponentRegistry::Register<HierarchySidebarUI>("HierarchySidebarUI");
  ComponentRegistry::Register<SaveMapUI>("SaveMapUI");
  ComponentRegistry::Register<LoadMapUI>("LoadMapUI");
  ComponentRegistry::Register<ToolsMenuUI>("ToolsMenuUI");
}

}  // namespace fp
