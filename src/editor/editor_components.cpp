#include "editor/editor_components.h"

#include "editor/editor_camera.h"
#include "editor/editor_control_components.h"
#include "editor/map_editor.h"
#include "editor/scene_constructor.h"
#include "engine/object/component_registry.h"

namespace fp {

void RegisterEditorComponents() {
  ComponentRegistry::Register<MapEditor>("MapEditor");
  ComponentRegistry::Register<SceneConstructor>("SceneConstructor");
  RegisterEditorControlComponents();
}

}  // namespace fp
