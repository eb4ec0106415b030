#include "editor/ui/editor_ui_components.h"

#include "editor/ui/editor_terrain_ui_components.h"
#include "editor/ui/map_editor_ui.h"
#include "editor/ui/message_ui.h"
#include "editor/ui/message_ui_assistant.h"
#include "editor/ui/progress_ui.h"
#include "editor/ui/system_message.h"
#include "editor/ui/system_messages_ui.h"
#include "editor/ui/tabbed_window.h"
#include "editor/ui/window_frame.h"
#include "engine/object/component_registry.h"

namespace fp {

void RegisterEditorUIComponents() {
  ComponentRegistry::Register<MapEditorUI>("MapEditorUI");
  ComponentRegistry::Register<WindowFrame>("WindowFrame");
  ComponentRegistry::Register<TabbedWindow>("TabbedWindow");
  ComponentRegistry::Register<MessageUI>("MessageUI");
  ComponentRegistry::Register<MessageUIAssistant>("MessageUIAssistant");
  ComponentRegistry::Register<ProgressUI>("ProgressUI");
  ComponentRegistry::Register<SystemMessagesUI>("SystemMessagesUI");
  ComponentRegistry::Register<SystemMessage>("SystemMessage");
  RegisterEditorTerrainUIComponents();
}

}  // namespace fp
