/*
 * The entry point for registering the map editor's interface. It registers the root, the message
 * windows and the shared controls itself, and calls a separate function for each of the browser,
 * terrain, panel and new map groups, so one call covers them all.
 */
#include "editor/ui/editor_ui_components.h"

#include "editor/ui/editor_terrain_ui_components.h"
#include "editor/ui/color_picker.h"
#include "editor/ui/color_picker_ui.h"
#include "editor/ui/content_size_provider.h"
#include "editor/ui/dropdown_menu.h"
#include "editor/ui/dropdown_with_text.h"
#include "editor/ui/extended_button.h"
#include "editor/ui/float_input.h"
#include "editor/ui/input_with_text.h"
#include "editor/ui/editor_panel_components.h"
#include "editor/ui/browser_components.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/material_picker.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/message_ui_assistant.h"
#include "editor/ui/newmap_components.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/properties_sidebar_ui.h"
#include "editor/ui/single_row_grid.h"
#include "editor/ui/slider_with_input.h"
#include "editor/ui/system_message.h"
#include "editor/ui/system_messages_ui.h"
#include "editor/ui/tabbed_window.h"
#include "editor/ui/text_max_width.h"
#include "editor/ui/vector3_editor.h"
#include "editor/ui/window_frame.h"
#include "engine/object/component_registry.h"

namespace fp {

// A type belongs either in this list or in one of the group functions called from it. Before
// adding a line, check the groups too, so that a name is not registered twice.
void RegisterEditorUIComponents() {
  RegisterBrowserComponents();
  ComponentRegistry::Register<MapEditorUI>("MapEditorUI");
  ComponentRegistry::Register<WindowFrame>("WindowFrame");
  ComponentRegistry::Register<TabbedWindow>("TabbedWindow");
  ComponentRegistry::Register<MessageUI>("MessageUI");
  ComponentRegistry::Register<MessageUIAssistant>("MessageUIAssistant");
  ComponentRegistry::Register<ProgressUI>("ProgressUI");
  ComponentRegistry::Register<SystemMessagesUI>("SystemMessagesUI");
  ComponentRegistry::Register<SystemMessage>("SystemMessage");
  // Brings in the terrain sidebar with its brush and projector, and the level windows, the editor
  // settings and the help window among them.
  RegisterEditorTerrainUIComponents();
  ComponentRegistry::Register<SliderWithInput>("SliderWithInput");
  ComponentRegistry::Register<FloatInput>("FloatInput");
  ComponentRegistry::Register<InputWithText>("InputWithText");
  ComponentRegistry::Register<DropdownWithText>("DropdownWithText");
  ComponentRegistry::Register<Vector3Editor>("Vector3Editor");
  // The field and the dialog are separate components: ColorPicker sits in a window and opens the
  // ColorPickerUI held by the interface root, so picking a colour needs both.
  ComponentRegistry::Register<ColorPicker>("ColorPicker");
  ComponentRegistry::Register<ColorPickerUI>("ColorPickerUI");
  ComponentRegistry::Register<TextMaxWidth>("TextMaxWidth");
  ComponentRegistry::Register<SingleRowGrid>("SingleRowGrid");
  ComponentRegistry::Register<ContentSizeProvider>("ContentSizeProvider");
  ComponentRegistry::Register<DropdownMenu>("DropdownMenu");
  // Registered under its own name although it derives from Button, since it is a distinct type
  // with its own IsPressed.
  ComponentRegistry::Register<ExtendedButton>("ExtendedButton");
  ComponentRegistry::Register<PropertiesSidebarUI>("PropertiesSidebarUI");
  ComponentRegistry::Register<MaterialPicker>("MaterialPicker");
  // Adds the list and tree views, the hierarchy sidebar, the save and load dialogs and the tools
  // menu.
  RegisterEditorPanelComponents();
  RegisterNewMapComponents();
}

}  // namespace fp
