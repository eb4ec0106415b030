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

void RegisterEditorToolComponents() {
  ComponentRegistry::Register<MeTools>("MeTools");
  ComponentRegistry::Register<PhotoTool>("PhotoTool");
}

}  // namespace fp
