/*
 * Fills the component registry with the map editor's tools, so each class listed here can be
 * looked up by a text name.
 */
#include "editor/editor_tool_components.h"

#include "editor/circle_renderer.h"
#include "editor/me_gizmos.h"
#include "editor/me_tools.h"
#include "editor/photo_tool.h"
#include "editor/scale_line_with_distance.h"
#include "editor/scale_with_distance.h"
#include "editor/transform_gizmo.h"
#include "editor/transform_gizmo_part.h"
#include "engine/object/component_registry.h"

namespace fp {

// Has to run before anything asks the registry for one of these names. Each name is a literal
// separate from the template argument, so renaming a class leaves its registered name as it was,
// and a new tool component needs its own line here.
void RegisterEditorToolComponents() {
  ComponentRegistry::Register<MeTools>("MeTools");
  ComponentRegistry::Register<PhotoTool>("PhotoTool");
  ComponentRegistry::Register<MeGizmos>("MeGizmos");
  ComponentRegistry::Register<TranslateGizmo>("TranslateGizmo");
  ComponentRegistry::Register<RotateGizmo>("RotateGizmo");
  ComponentRegistry::Register<ScaleGizmo>("ScaleGizmo");
  ComponentRegistry::Register<TranslateGizmoPart>("TranslateGizmoPart");
  ComponentRegistry::Register<RotateGizmoPart>("RotateGizmoPart");
  ComponentRegistry::Register<ScaleGizmoPart>("ScaleGizmoPart");
  ComponentRegistry::Register<FollowGroundGizmoPart>("FollowGroundGizmoPart");
  ComponentRegistry::Register<ScaleWithDistance>("ScaleWithDistance");
  ComponentRegistry::Register<ScaleLineWithDistance>("ScaleLineWithDistance");
  ComponentRegistry::Register<CircleRenderer>("CircleRenderer");
}

}  // namespace fp
