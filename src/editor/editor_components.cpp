#include "editor/editor_components.h"

#include "editor/biome_container.h"
#include "editor/game_scene_constructor_v1.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/map_editor_game_assistant.h"
#include "editor/scene_constructor.h"
#include "editor/stairways.h"
#include "editor/utils.h"
#include "engine/object/component_registry.h"

namespace fp {

void RegisterEditorComponents() {
  ComponentRegistry::Register<MapEditor>("MapEditor");
  ComponentRegistry::Register<SceneConstructor>("SceneConstructor");
  ComponentRegistry::Register<MapEditorGameAssistant>("MapEditorGameAssistant");
  ComponentRegistry::Register<BiomeContainer>("BiomeContainer");
  ComponentRegistry::Register<Stairways>("Stairways");
  ComponentRegistry::Register<CubeAutoUv>("CubeAutoUv");
  ComponentRegistry::Register<DestroyInGame>("DestroyInGame");
  // A map file read for play is built by the game scene builder.
  MapDescriptor::gameConstructorFactory = [](std::shared_ptr<const MapDescriptorDataV1> data) -> std::shared_ptr<ISceneConstructor> {
    return std::make_shared<GameSceneConstructorV1>(std::move(data));
  };
}

}  // namespace fp
