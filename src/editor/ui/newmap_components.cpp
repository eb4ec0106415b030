/*
 * Ties five component classes to text names spelled like the classes themselves; the call has to
 * come before anything looks these names up in the registry, and a further component needs its own
 * line.
 */
#include "editor/ui/newmap_components.h"

#include "editor/terrain_generator.h"
#include "editor/ui/generate_map_ui.h"
#include "editor/ui/generate_or_load_ui.h"
#include "editor/ui/pile_texturer.h"
#include "editor/ui/upload_ui.h"
#include "editor/ui/window_frame.h"
#include "engine/object/component_registry.h"

namespace fp {

void RegisterNewMapComponents() {
  ComponentRegistry::Register<TerrainGenerator>("TerrainGenerator");
  ComponentRegistry::Register<PileTexturer>("PileTexturer");
  ComponentRegistry::Register<GenerateMapUI>("GenerateMapUI");
  ComponentRegistry::Register<GenerateOrLoadUI>("GenerateOrLoadUI");
  ComponentRegistry::Register<UploadUI>("UploadUI");
}

}  // namespace fp
