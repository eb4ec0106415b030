/*
 * Puts a terrain container carried into the editor scene in place of the scene's own and registers
 * its layers' materials with the editor. StartSceneConstruction hides the carried container and
 * the assistant's lateAwake object, a single Step does the whole exchange, and
 * EndSceneConstruction shows both again, so neither is active while the terrain, materials and
 * minimap are being wired up. done_ makes the following Step report that no work is left.
 */
#include "editor/generated_scene_constructor.h"

#include <stdexcept>

#include "editor/biome_container.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/utils.h"
#include "engine/object/game_object.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "frontend/minimap_camera.h"

namespace fp {

namespace {
MapEditorAssistant* Assistant() {
  // The static reference is tried first and the scene search is the fallback; callers can use the
  // result without a null check because a failed search throws.
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  if (!a) a = FindObjectOfType<MapEditorAssistant>(true);
  if (!a) throw std::runtime_error("The editor scene has no MapEditorAssistant");
  return a;
}
}  // namespace

GeneratedSceneConstructor::GeneratedSceneConstructor(BiomeContainer* biomeContainer, BiomeAsset biomeAsset)
    : biomeContainer_(biomeContainer), biomeAsset_(std::move(biomeAsset)) {}

void GeneratedSceneConstructor::StartSceneConstruction() {
  if (BiomeContainer* c = biomeContainer_.get()) c->gameObject()->SetActive(false);
  if (GameObject* late = Assistant()->lateAwake.get()) late->SetActive(false);
}

std::optional<SceneConstructionProgress> GeneratedSceneConstructor::Step() {
  if (done_) return std::nullopt;
  // A new level has no file yet.
  MapEditor::descriptorFilePath.clear();
  MapEditorAssistant* assistant = Assistant();
  MapEditor* editor = MapEditor::instance.get();
  MapEditorTerrain* terrain = editor ? editor->editorTerrain.get() : nullptr;
  MaterialList* materials = editor ? editor->materialList.get() : nullptr;
  if (!terrain || !materials) throw std::runtime_error("The editor scene's MapEditor has no terrain or material list");
  BiomeContainer* carried = biomeContainer_.get();
  if (!carried || !carried->GetTerrain()) throw std::runtime_error("The generated terrain is gone");
  // The comparison matters: if the editor terrain already holds the carried container, destroying
  // it here would remove the very object that is assigned next.
  if (BiomeContainer* own = terrain->biomeContainer.get(); own && own != carried) Object::DestroyImmediate(own->gameObject());
  terrain->biomeContainer = carried;
  terrain->biomeAsset = biomeAsset_;
  // The carried land answers the editor's ray casts as the scene's own did.
  Utils::MoveToLayer(*carried->gameObject(), Layers::GetTerrainLayer());
  TerrainAlphamap& alphamap = terrain->GetAlphamap();
  alphamap.InitializeFromTerrain();
  for (const std::shared_ptr<TerrainAlphamap::Layer>& layer : alphamap.GetLayers()) {
    // A layer's material needs the reference back to the editor's list as well as its entry in
    // that list.
    layer->material->materialList = materials;
    materials->Add(layer->material);
  }
  if (MinimapCamera* minimap = assistant->minimapCamera.get())
    MinimapCameraExtensions::ResizeToIncludeAllTerrain(*minimap, carried->GetTerrain()->terrainData->size.x);
  Log::Info("Constructing editor scene on a generated terrain of " + std::to_string(alphamap.numLayers()) + " layers");
  // Set only once everything above has succeeded, so a Step that throws leaves the flag clear.
  done_ = true;
  return SceneConstructionProgress("Done", 1.0f);
}

void GeneratedSceneConstructor::EndSceneConstruction() {
  if (BiomeContainer* c = biomeContainer_.get()) c->gameObject()->SetActive(true);
  if (GameObject* late = Assistant()->lateAwake.get()) late->SetActive(true);
}

}  // namespace fp
