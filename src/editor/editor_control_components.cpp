/*
 * Enters the editor's input, camera and selection component types in the component registry, each
 * under the name of its class. The single function keeps no state and returns nothing;
 * RegisterEditorComponents calls it as one part of the full registration.
 */
#include "editor/editor_control_components.h"

#include "editor/activated_while_selected.h"
#include "editor/color_lines_while_selected.h"
#include "editor/face_current_camera.h"
#include "editor/flying_camera.h"
#include "editor/map_editor_assistant.h"
#include "editor/me_input.h"
#include "editor/orthographic_camera.h"
#include "editor/outline_ignore.h"
#include "editor/selectable_object.h"
#include "editor/selectable_object_settings.h"
#include "editor/selection_outline.h"
#include "editor/selection_rectangle.h"
#include "engine/object/component_registry.h"

namespace fp {

// A new control component needs its header included above and a line here. The name is plain text,
// which the compiler does not compare with the type next to it.
void RegisterEditorControlComponents() {
  ComponentRegistry::Register<MeInput>("MeInput");
  ComponentRegistry::Register<MapEditorAssistant>("MapEditorAssistant");
  ComponentRegistry::Register<SelectableObject>("SelectableObject");
  ComponentRegistry::Register<SelectionOutline>("SelectionOutline");
  ComponentRegistry::Register<SelectionRectangle>("SelectionRectangle");
  ComponentRegistry::Register<SelectableObjectSettings>("SelectableObjectSettings");
  ComponentRegistry::Register<ColorLinesWhileSelected>("ColorLinesWhileSelected");
  ComponentRegistry::Register<ActivatedWhileSelected>("ActivatedWhileSelected");
  ComponentRegistry::Register<FaceCurrentCamera>("FaceCurrentCamera");
  ComponentRegistry::Register<OutlineIgnore>("OutlineIgnore");
  ComponentRegistry::Register<FlyingCamera>("FlyingCamera");
  ComponentRegistry::Register<OrthographicCamera>("OrthographicCamera");
}

}  // namespace fp
