/*
 * Binds the terrain tools and level windows to the names under which the component registry knows
 * them. It is one group of a larger registration, called from RegisterEditorUIComponents, which
 * also registers the shared parts such as WindowFrame and SliderWithInput.
 */
#include "editor/ui/editor_terrain_ui_components.h"

#include "editor/ui/atmosphere_ui.h"
#include "editor/ui/editor_settings_ui.h"
#include "editor/ui/help_ui.h"
#include "editor/ui/level_info_ui.h"
#include "editor/ui/minimap_settings_ui.h"
#include "editor/ui/neighbours_ui.h"
#include "editor/ui/sanity_check_ui.h"
#include "editor/ui/scenery_camera_settings_ui.h"
#include "editor/ui/skybox_ui.h"
#include "editor/ui/terrain_brush_gizmo.h"
#include "editor/ui/terrain_projector.h"
#include "editor/ui/terrain_sidebar_ui.h"
#include "editor/ui/window_frame.h"
#include "editor/ui/world_ui.h"
#include "editor/meo_scenery_camera.h"
#include "frontend/minimap_camera.h"
#include "engine/object/component_registry.h"

namespace fp {

// Each string repeats its class name, and the template argument decides which type that name
// stands for, so the two must be changed together. A new window of this group needs its own line
// here; including its header does not register it.
void RegisterEditorTerrainUIComponents() {
  ComponentRegistry::Register<TerrainSidebarUI>("TerrainSidebarUI");
  ComponentRegistry::Register<TerrainBrushGizmo>("TerrainBrushGizmo");
  ComponentRegistry::Register<TerrainProjector>("TerrainProjector");
  ComponentRegistry::Register<NeighboursUI>("NeighboursUI");
  ComponentRegistry::Register<LevelInfoUI>("LevelInfoUI");
  ComponentRegistry::Register<WorldUI>("WorldUI");
  ComponentRegistry::Register<SkyboxUI>("SkyboxUI");
  ComponentRegistry::Register<AtmosphereUI>("AtmosphereUI");
  ComponentRegistry::Register<MinimapSettingsUI>("MinimapSettingsUI");
  ComponentRegistry::Register<SceneryCameraSettingsUI>("SceneryCameraSettingsUI");
  ComponentRegistry::Register<SanityCheckUI>("SanityCheckUI");
  ComponentRegistry::Register<EditorSettingsUI>("EditorSettingsUI");
  ComponentRegistry::Register<HelpUI>("HelpUI");
}

}  // namespace fp
