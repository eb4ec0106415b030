/*
 * Registers the editor object types and their assistants by name, then connects the editor to the
 * level-file layer in both directions. Reading for the editor goes through the factory set here,
 * which makes an EditorSceneConstructorV1 from the file's records; writing goes through
 * DescriptorConstructorV1::Install. RegisterEditorComponents calls this function and sets the
 * matching factory for play itself.
 */
#include "editor/editor_object_components.h"

#include "editor/descriptor_constructor_v1.h"
#include "editor/editor_scene_constructor_v1.h"
#include "editor/map_descriptor.h"
#include "editor/meo_avoidance_box.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_capture_point_assistant.h"
#include "editor/meo_prefab.h"
#include "editor/meo_prefab_assistant.h"
#include "editor/meo_property_provider.h"
#include "editor/meo_scenery_camera.h"
#include "editor/meo_spawn_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_turret_spawner_assistant.h"
#include "editor/meo_vehicle_spawner.h"
#include "editor/meo_vehicle_spawner_assistant.h"
#include "engine/object/component_registry.h"

namespace fp {

// The types and their assistants are registered separately, so a new object type with an assistant
// needs two lines.
void RegisterEditorObjectComponents() {
  ComponentRegistry::Register<MeoPropertyProvider>("MeoPropertyProvider");
  ComponentRegistry::Register<MeoCapturePoint>("MeoCapturePoint");
  ComponentRegistry::Register<MeoSpawnPoint>("MeoSpawnPoint");
  ComponentRegistry::Register<MeoVehicleSpawner>("MeoVehicleSpawner");
  ComponentRegistry::Register<MeoTurretSpawner>("MeoTurretSpawner");
  ComponentRegistry::Register<MeoAvoidanceBox>("MeoAvoidanceBox");
  ComponentRegistry::Register<MeoSceneryCamera>("MeoSceneryCamera");
  ComponentRegistry::Register<MeoPrefab>("MeoPrefab");
  ComponentRegistry::Register<MeoCapturePointAssistant>("MeoCapturePointAssistant");
  ComponentRegistry::Register<MeoVehicleSpawnerAssistant>("MeoVehicleSpawnerAssistant");
  ComponentRegistry::Register<MeoTurretSpawnerAssistant>("MeoTurretSpawnerAssistant");
  ComponentRegistry::Register<MeoPrefabAssistant>("MeoPrefabAssistant");
  // A map file read for the editor is built by the editor scene builder.
  MapDescriptor::editorConstructorFactory = [](std::shared_ptr<const MapDescriptorDataV1> data) -> std::shared_ptr<ISceneConstructor> {
    // The lambda's share of the records moves into the builder, whose constructor throws if the
    // pointer is null.
    return std::make_shared<EditorSceneConstructorV1>(std::move(data));
  };
  // MapEditor::Autosave throws and logs an error when no scene writer has been set.
  DescriptorConstructorV1::Install();
}

}  // namespace fp
