/*
 * Enters component types in the registry under fixed names and sets the factory that gives a map
 * file read for play its scene builder. One call covers everything: RegisterEditorComponents also
 * runs the control, object and tool registrations, which live in functions of their own. The
 * factory is a static member of MapDescriptor, so it is shared by the whole program and stays in
 * place until something assigns it again.
 */
#include "editor/me_primitive_object.h"
#include "editor/pathfinding_colliders.h"
#include "editor/editor_components.h"

#include "editor/biome_container.h"
#include "editor/camera_base.h"
#include "editor/cube_auto_uv.h"
#include "editor/editor_control_components.h"
#include "editor/editor_object_components.h"
#include "editor/editor_tool_components.h"
#include "editor/flying_camera.h"
#include "editor/game_scene_constructor_v1.h"
#include "editor/go_property_provider.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/map_editor_game_assistant.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/me_audio_source.h"
#include "editor/me_light.h"
#include "editor/orthographic_camera.h"
#include "editor/prefab_renderer.h"
#include "editor/prefab_renderer_assistant.h"
#include "editor/property_provider.h"
#include "editor/scene_constructor.h"
#include "editor/stairways.h"
#include "editor/utils.h"
#include "engine/object/component_registry.h"

namespace fp {

// Each name is a string literal beside its type, so renaming a class does not rename its registry
// entry; the two have to be kept in step by hand.
void RegisterEditorComponents() {
  ComponentRegistry::Register<MapEditor>("MapEditor");
  ComponentRegistry::Register<SceneConstructor>("SceneConstructor");
  RegisterEditorControlComponents();
  RegisterEditorObjectComponents();
  RegisterEditorToolComponents();
  ComponentRegistry::Register<MapEditorGameAssistant>("MapEditorGameAssistant");
  ComponentRegistry::Register<BiomeContainer>("BiomeContainer");
  ComponentRegistry::Register<Stairways>("Stairways");
  ComponentRegistry::Register<MaterialList>("MaterialList");
  ComponentRegistry::Register<MapEditorTerrain>("MapEditorTerrain");
  ComponentRegistry::Register<PropertyProvider>("PropertyProvider");
  ComponentRegistry::Register<GoPropertyProvider>("GoPropertyProvider");
  ComponentRegistry::Register<PrefabRenderer>("PrefabRenderer");
  ComponentRegistry::Register<PrefabRendererAssistant>("PrefabRendererAssistant");
  ComponentRegistry::Register<MeAudioSource>("MeAudioSource");
  ComponentRegistry::Register<MeLight>("MeLight");
  ComponentRegistry::Register<CubeAutoUv>("CubeAutoUv");
  ComponentRegistry::Register<DestroyInGame>("DestroyInGame");
  ComponentRegistry::Register<PathfindingColliders>("PathfindingColliders");
  ComponentRegistry::Register<MePrimitiveObject>("MePrimitiveObject");
  // A map file read for play is built by the game scene builder.
  MapDescriptor::gameConstructorFactory = [](std::shared_ptr<const MapDescriptorDataV1> data) -> std::shared_ptr<ISceneConstructor> {
    // The pointer came in by value, so the move passes the lambda's own share on to the builder.
    // What is passed is the pointer, not a copy of the records.
    return std::make_shared<GameSceneConstructorV1>(std::move(data));
  };
}

}  // namespace fp
