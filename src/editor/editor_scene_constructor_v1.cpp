/*
 * Rebuilds an editable scene from the records of a map file, a step at a time so that progress can
 * be shown. StartSceneConstruction switches the lateAwake object off, Step is called until it
 * returns nothing, and EndSceneConstruction applies the time of day and switches lateAwake on.
 * Step 0 looks up and checks the scene objects that the loading methods use without further tests;
 * later steps go through SharedMapSceneStep, which is handed this builder. Materials have to come
 * before terrain and objects, and capture points before their links.
 */
#include "editor/editor_scene_constructor_v1.h"


#include <stdexcept>
#include <string>

#include "ai/pathfinding_manager.h"
#include "editor/asset_table.h"
#include "editor/biome_container.h"
#include "editor/map_descriptor_exception.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/map_editor_terrain.h"
#include "editor/material_list.h"
#include "editor/meo_avoidance_box.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_prefab.h"
#include "editor/meo_scenery_camera.h"
#include "editor/meo_spawn_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_vehicle_spawner.h"
#include "editor/terrain_heightmap.h"
#include "editor/map_scene_steps.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/ui/event_system.h"
#include "frontend/minimap_camera.h"
#include "world/level_color_grading.h"
#include "world/time_of_day.h"
#include "world/water_level.h"

namespace fp {

using namespace descriptor_v1;

EditorSceneConstructorV1::EditorSceneConstructorV1(std::shared_ptr<const MapDescriptorDataV1> data) : data_(std::move(data)) {
  // The member is tested, not the parameter, which is empty after the move.
  if (!data_) throw std::invalid_argument("The editor scene builder needs the map file's records (Parameter 'descriptorData')");
}

MapEditorAssistant* EditorSceneConstructorV1::FindAssistant() {
  MapEditorAssistant* a = MapEditorAssistant::instance.get();
  // The search covers the case where the singleton is not set yet. The result is never null,
  // because a missing assistant throws.
  if (!a) a = FindObjectOfType<MapEditorAssistant>(true);
  if (!a) throw std::runtime_error("The editor scene has no MapEditorAssistant");
  return a;
}

void EditorSceneConstructorV1::StartSceneConstruction() {
  // New objects are created under lateAwake, so while it is off they stay inactive and can be
  // filled in before they wake. A missing object is tolerated here, but step 0 throws for it.
  if (GameObject* late = FindAssistant()->lateAwake.get()) late->SetActive(false);
}

std::optional<SceneConstructionProgress> EditorSceneConstructorV1::Step() {
  switch (step_) {
    case 0:
      if (data_->isAutosave) MapEditor::descriptorFilePath.clear();  // an autosave is no level file of its own
      Log::Info("Constructing editor scene with " + std::to_string(data_->prefabs.size()) + " objects");
      assistant_ = FindAssistant();
      editor_ = MapEditor::instance.get();
      if (!editor_) throw std::runtime_error("The editor scene has no MapEditor");
      terrain_ = editor_->editorTerrain.get();
      materialList_ = editor_->materialList.get();
      // Checked once here, since LoadMaterials and LoadTerrain use both pointers without testing
      // them.
      if (!terrain_ || !materialList_) throw std::runtime_error("The editor scene's MapEditor has no terrain or material list");
      lateAwake_ = assistant_->lateAwake.get();
      if (!lateAwake_) throw std::runtime_error("The editor scene's MapEditorAssistant has no lateAwake object");
      editor_->mapDisplayName = data_->name;
      step_ = 1;
      return SceneConstructionProgress("Loading materials", 0.0f);
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
      return SharedMapSceneStep(*this, step_);
    case 9:
      // The last shared step still does its work, but its own progress report is replaced by the
      // final one.
      SharedMapSceneStep(*this, step_);
      return SceneConstructionProgress("Done", 1.0f);
    default:
      return std::nullopt;
  }
}

void EditorSceneConstructorV1::LoadMaterials() {
  // Clearing first makes the file's materials replace those already in the list.
  materialList_->Clear();
  for (const MaterialDataV1& m : data_->materials)
    materialList_->Add(std::make_shared<MapEditorMaterial>(materialList_, m.name, m.guid, AssetTable::GetTexture(m.albedoTexture.ToAssetId()),
                                                           AssetTable::GetTexture(m.normalTexture.ToAssetId())));
  // PlaceNextBatch passes this context on when it restores object properties, so the materials
  // must be loaded before any object is placed.
  context_.materialList = materialList_;
}

void EditorSceneConstructorV1::LoadTerrain() {
  const TerrainDataV1& record = data_->terrain;
  BiomeContainer* container = terrain_->biomeContainer.get();
  if (!container) throw std::runtime_error("The editor terrain has no biome container");
  terrain_->biomeAsset = AssetTable::GetBiome(record.biome.ToAssetId());
  // The settings name the heightmap by its cells; the stored resolution counts its samples (one more).
  container->Populate(terrain_->biomeAsset,
                      BiomeTerrainSettings{record.size, record.heightmap.resolution - 1, record.alphamap.resolution, false});
  {
    // The samples are one flat run with y changing fastest. With a resolution of 513, the sample
    // at x 2, y 5 is at 2 * 513 + 5 = 1031.
    const std::vector<float> samples = record.heightmap.DecodeSamples();
    const int r = record.heightmap.resolution;
    Grid2 grid(r, std::vector<double>(r));
    for (int x = 0; x < r; ++x)
      for (int y = 0; y < r; ++y) grid[x][y] = samples[static_cast<size_t>(x) * r + y];
    try {
      // Any failure to set the heights is reported as invalid terrain data with the original
      // exception attached. A failure while decoding above passes through unchanged.
      terrain_->GetHeightmap().SetHeights(0, 0, grid);
    } catch (...) {
      throw MapDescriptorException::InvalidTerrainData("Heightmap size does not match size of terrain.", std::current_exception());
    }
  }
  {
    TerrainAlphamap& alphamap = terrain_->GetAlphamap();
    const int r = record.alphamap.resolution;
    // The width is compared before any layer is created, so a mismatch leaves the alphamap as it
    // was.
    if (alphamap.width() != r)
      throw MapDescriptorException::InvalidTerrainData("Invalid terrain alphamap resolution: must be equal to " + std::to_string(r) +
                                                       ". Scene not configured correctly.");
    // Layers are created in file order, because the weights below refer to them by position.
    for (const AlphamapLayerDataV1& l : record.alphamap.layers) alphamap.CreateEmptyLayer(materialList_->FindOrCreate(l.material));
    const size_t layers = record.alphamap.layers.size();
    if (layers > 0) {
      // Weights are stored layer by layer, then by x, then y, while the grid wants the layer last.
      // With a resolution of 512, layer 1 at x 2, y 3 is at (512 + 2) * 512 + 3 = 263171.
      const std::vector<float> weights = record.alphamap.DecodeWeights();
      Grid3 grid(r, std::vector<std::vector<double>>(r, std::vector<double>(layers)));
      for (size_t k = 0; k < layers; ++k)
        for (int x = 0; x < r; ++x)
          for (int y = 0; y < r; ++y) grid[x][y][k] = weights[(k * r + x) * static_cast<size_t>(r) + y];
      try {
        alphamap.SetAlpha(0, 0, grid);
      } catch (...) {
        throw MapDescriptorException::InvalidTerrainData("Alphamap size does not match size of terrain.", std::current_exception());
      }
    }
  }
  if (data_->minimapCamera.IsValid())
    if (MinimapCamera* mc = assistant_->minimapCamera.get())
      if (Camera* cam = mc->gameObject()->GetComponentInChildren<Camera>(true)) data_->minimapCamera.CopyTo(*cam);
  // A scenery camera object exists only if the file has a valid one; otherwise none is created.
  if (data_->sceneryCamera.IsValid()) {
    MeoSceneryCamera* camera = MeoSceneryCamera::Create(lateAwake_->transform());
    data_->sceneryCamera.transform.CopyTo(*camera->transform());
  }
  // A version of 0 leaves the water where it is. Otherwise it is moved to the stored height, with
  // x and z set to 0.
  if (data_->worldData.serializedVersion != 0)
    if (WaterLevel* w = container->GetWaterLevel()) w->transform()->SetPosition(Vector3(0, data_->worldData.waterLevel, 0));
}

bool EditorSceneConstructorV1::PlaceNextBatch() {
  const size_t n = data_->prefabs.size();
  Transform* parent = lateAwake_->transform();
  // prefabIndex_ survives between calls, so each call carries on after the last object placed.
  // False means call again, true means that all objects are placed.
  while (prefabIndex_ < n) {
    const size_t i = prefabIndex_++;
    const PrefabObjectDataV1& record = data_->prefabs[i];
    MeoPrefab* object = MeoPrefab::Create(record.prefab.guid, parent);
    object->gameObject()->SetName(record.name);
    record.transform.CopyTo(*object->transform());
    // Properties are matched to bindings by member name, and the first match takes the value. A
    // stored key without a binding is ignored.
    if (GoPropertyProvider* provider = object->gameObject()->GetComponent<GoPropertyProvider>())
      for (const KeyValueDataV1& kv : record.properties)
        for (const PropertyBinding& b : provider->GetBindings())
          if (b.memberName == kv.key) {
            GoPropertyProvider::Deserialize(b, kv.value, context_);
            break;
          }
    // Files of version 1 need their transforms converted, using the prefab's own transform. This
    // follows the plain copy above and is skipped if the prefab is not found.
    if (data_->version == 1) {
      const PrefabAsset asset = AssetTable::GetPrefab(record.prefab.ToAssetId());
      if (asset.HasValue() && asset.gameObject) record.ConvertV1Transform(*object->transform(), *asset.gameObject->transform(), parent);
    }
    // This also holds for index 0, so the first call places a single object and reports early. If
    // the very last index is a multiple of BATCH, one more call is needed to return true.
    if (i % BATCH == 0) {
      // Progress runs from 0.05 to just under 0.85; halfway through the list it is 0.05 + 0.8 *
      // 0.5 = 0.45.
      lastPlacedReport_ = 0.05f + 0.8f * static_cast<float>(i) / static_cast<float>(n);
      return false;
    }
  }
  return true;
}

void EditorSceneConstructorV1::SpawnVehicles() {
  // What is placed are editable spawner objects carrying the stored settings.
  for (const VehicleSpawnerDataV1& record : data_->vehicleSpawners) {
    MeoVehicleSpawner* s = MeoVehicleSpawner::Create(lateAwake_->transform());
    s->gameObject()->SetName(record.name);
    record.transform.CopyTo(*s->transform());
    s->vehicle = record.GetVehicleType();
    s->respawn = record.GetRespawnType();
    s->spawnTime = record.spawnTime;
  }
}

void EditorSceneConstructorV1::SpawnTurrets() {
  for (const TurretSpawnerDataV1& record : data_->turretSpawners) {
    MeoTurretSpawner* s = MeoTurretSpawner::Create(lateAwake_->transform());
    s->gameObject()->SetName(record.name);
    record.transform.CopyTo(*s->transform());
    s->turret = record.GetTurretType();
  }
}

void EditorSceneConstructorV1::PlaceAvoidanceBoxes() {
  for (const AvoidanceBoxDataV1& record : data_->avoidanceBoxes) {
    MeoAvoidanceBox* b = MeoAvoidanceBox::Create(lateAwake_->transform());
    b->gameObject()->SetName(record.name);
    record.transform.CopyTo(*b->transform());
    b->applyToAllTypes = record.applyToAllTypes;
    // The value is cast straight from one enumeration to the other, so their numbers have to stay
    // in step.
    b->type = static_cast<MeoAvoidanceBox::Type>(record.GetAvoidanceType());
    b->penalty = record.penalty;
    b->unwalkable = record.unwalkable;
  }
}

void EditorSceneConstructorV1::PlaceCapturePoints() {
  for (const CapturePointDataV1& record : data_->capturePoints) {
    MeoCapturePoint* p = MeoCapturePoint::Create(lateAwake_->transform());
    p->gameObject()->SetName(record.name);
    record.transform.CopyTo(*p->transform());
    p->shortName = record.shortName;
    p->owner = record.GetOwner();
    p->protectRange = record.protectRange;
    p->captureRange = record.captureRange;
    p->captureCeiling = record.captureCeiling;
    p->captureFloor = record.captureFloor;
    p->captureRate = record.captureRate;
    for (const SpawnPointDataV1& sp : record.spawnPoints) {
      // Spawn points are placed beside the capture points under lateAwake, with no link back to
      // their record's owner. Saving assigns each one to its nearest capture point.
      MeoSpawnPoint* s = MeoSpawnPoint::Create(lateAwake_->transform());
      // An empty stored name keeps the name the object was created with.
      if (!sp.name.empty()) s->gameObject()->SetName(sp.name);
      sp.transform.CopyTo(*s->transform());
      s->spawnType = sp.GetSpawnType();
    }
    // The order of the records is kept, because LinkNeighbours finds the points by their index.
    capturePoints_.push_back(p);
  }
}

void EditorSceneConstructorV1::LinkNeighbours() {
  const int count = static_cast<int>(capturePoints_.size());
  for (const NeighbourDataV1& record : data_->neighbours) {
    // Both indices must lie within the list: with 3 capture points, 0 to 2 are valid. A link
    // outside that range is dropped with a warning and loading goes on.
    const int a = record.capturePointA, b = record.capturePointB;
    if (a >= 0 && b >= 0 && a < count && b < count)
      capturePoints_[a]->AddNeighbour(capturePoints_[b], record.landConnection, record.waterConnection, record.oneWay);
    else
      Log::Warning("Dropped connection between CapturePoint " + std::to_string(a) + " and " + std::to_string(b) + ". Only " +
                   std::to_string(count) + " capture points are known.");
  }
}

void EditorSceneConstructorV1::LoadCoverPoints() {
  LoadMapCoverPoints(assistant_->pathfindingManager.get(), data_->coverPoints, "editor");
}

void EditorSceneConstructorV1::EndSceneConstruction() {
  // assistant_ is only set by step 0, so the search serves a call made before that step has run.
  MapEditorAssistant* a = assistant_ ? assistant_ : FindAssistant();
  if (data_->AppliesTimeOfDayAndAtmosphere()) {
    if (TimeOfDay* tod = a->timeOfDay.get()) {
      // The time of day is written first, then the atmosphere, which writes to the colour grading
      // and the same time of day. Without colour grading the atmosphere is skipped.
      data_->timeOfDay.CopyTo(*tod);
      if (LevelColorGrading* grading = a->colorGrading.get()) data_->atmosphereData.CopyTo(*grading, *tod);
    }
  }
  // The assistant's event system becomes the current one.
  if (EventSystem* es = a->eventSystem.get(); es && es->IsEnabled()) {
    es->SetEnabled(false);
    es->SetEnabled(true);
  }
  // Switched on last, so the objects below it become active with their transforms, settings and
  // links already in place.
  if (GameObject* late = a->lateAwake.get()) late->SetActive(true);
}

}  // namespace fp
