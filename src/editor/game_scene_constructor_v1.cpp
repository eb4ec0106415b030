/*
 * Builds the playable level from a parsed map file in stages, so that the caller can show progress
 * between calls. StartSceneConstruction switches the assistant's lateAwake object off, repeated
 * calls to Step fill it until an empty optional comes back, and EndSceneConstruction bakes meshes,
 * applies the lighting records and switches it on. The stages share state and depend on their
 * order: materials come before the terrain layers that look them up, capture points before the
 * links that index them, and placed objects are grouped by prefab for the baking at the end.
 */
#include "editor/game_scene_constructor_v1.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "ai/avoidance_box.h"
#include "ai/pathfinding_box.h"
#include "ai/pathfinding_manager.h"
#include "editor/biome_container.h"
#include "editor/map_descriptor_exception.h"
#include "editor/map_editor_game_assistant.h"
#include "editor/material_list.h"
#include "editor/stairways.h"
#include "editor/terrain_heightmap.h"
#include "editor/utils_io.h"
#include "editor/map_scene_steps.h"
#include "engine/math/bounds.h"
#include "engine/nav/nav_world.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"
#include "engine/render/texture.h"
#include "engine/io/file.h"
#include "engine/runtime/application.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "frontend/minimap_camera.h"
#include "modes/capture_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "player/scenery_camera.h"
#include "world/level_color_grading.h"
#include "world/primitive_model.h"
#include "world/time_of_day.h"
#include "world/water_level.h"

namespace fp {

using namespace descriptor_v1;

namespace {

std::string FormatCount(size_t n) { return std::to_string(n); }

// Applies the terrain record to the game's biome container: the container is populated for the
// record's biome, then the stored heights and texture weights are written through new buffers.
void ApplyTerrain(const MapDescriptorDataV1& data, BiomeContainer& container, MaterialList& materials) {
  const TerrainDataV1& record = data.terrain;
  // The terrain is set up with the record's own resolutions before anything is written, because
  // the grids built below have exactly those dimensions.
  BiomeTerrainSettings settings{record.size, record.heightmap.resolution, record.alphamap.resolution, false};
  container.Populate(AssetTable::GetBiome(record.biome.ToAssetId()), settings);
  Terrain* terrain = container.GetTerrain();
  if (!terrain) throw MapDescriptorException::InvalidTerrainData("The biome container has no terrain.");
  // Heights: the record's grid at (0, 0).
  {
    const std::vector<float> samples = record.heightmap.DecodeSamples();
    const int r = record.heightmap.resolution;
    TerrainHeightmap heightmap(*terrain);
    Grid2 grid(r, std::vector<double>(r));
    // The samples lie in one flat array with y running fastest: with r = 513, cell (2, 5) is read
    // from 2 * 513 + 5 = 1031.
    for (int x = 0; x < r; ++x)
      for (int y = 0; y < r; ++y) grid[x][y] = samples[static_cast<size_t>(x) * r + y];
    try {
      heightmap.SetHeights(0, 0, grid);
    } catch (...) {
      // Whatever SetHeights throws is reported as invalid terrain data with the original exception
      // attached. Decoding happens ahead of the try block, so its exceptions keep their own type.
      throw MapDescriptorException::InvalidTerrainData("Heightmap size does not match size of terrain.", std::current_exception());
    }
  }
  // Texture weights: one empty layer per stored layer, then the weights at (0, 0).
  {
    TerrainAlphamap alphamap(*terrain);
    const int r = record.alphamap.resolution;
    // Checked before the layers are created, so a mismatch adds none of them. The heights have
    // already been written by then.
    if (alphamap.width() != r)
      throw MapDescriptorException::InvalidTerrainData("Invalid terrain alphamap resolution: must be equal to " + std::to_string(r) +
                                                       ". Scene not configured correctly.");
    for (const AlphamapLayerDataV1& l : record.alphamap.layers) alphamap.CreateEmptyLayer(materials.FindOrCreate(l.material));
    const std::vector<float> weights = record.alphamap.DecodeWeights();
    const size_t layers = record.alphamap.layers.size();
    // With no stored layers nothing is written, and the terrain keeps the texture weights it had
    // after Populate.
    if (layers == 0) return;
    Grid3 grid(r, std::vector<std::vector<double>>(r, std::vector<double>(layers)));
    // The weights are stored layer by layer, while the grid wants the layer as its last index.
    // With r = 512, layer 1 at (2, 3) is read from (1 * 512 + 2) * 512 + 3 = 263171.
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

// A world record of version 0 carries no water level to apply, so the water stays where the biome
// placed it.
void ApplyWorldData(const WorldDataV1& world, BiomeContainer& container) {
  if (world.serializedVersion == 0) return;
  Log::Info("Setting water level");
  if (WaterLevel* w = container.GetWaterLevel()) w->transform()->SetPosition(Vector3(0, world.waterLevel, 0));
}

// Keeps the new object's local transform when parenting, so it starts at the parent's origin. A
// null parent is accepted and gives an object without a parent.
GameObject* CreateChild(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent ? parent->gameObject()->scene() : nullptr);
  go->transform()->SetParent(parent, false);
  return go;
}

}  // namespace

// Rejecting null here lets every other method use data_ unchecked. The test reads the member,
// since the parameter has already been moved from.
GameSceneConstructorV1::GameSceneConstructorV1(std::shared_ptr<const MapDescriptorDataV1> data) : data_(std::move(data)) {
  if (!data_) throw std::invalid_argument("The game scene builder needs the map file's records (Parameter 'descriptorData')");
}

MapEditorGameAssistant* GameSceneConstructorV1::FindAssistant() const {
  MapEditorGameAssistant* a = FindObjectOfType<MapEditorGameAssistant>(true);
  if (!a) throw std::runtime_error("The play scene has no MapEditorGameAssistant");
  return a;
}

// Objects put under an inactive parent do not wake until it is activated, which lets the later
// steps create and configure them in any number of frames. The assistant is not remembered here,
// so Step looks it up again. A missing lateAwake object passes here and is reported by the first
// step.
void GameSceneConstructorV1::StartSceneConstruction() {
  MapEditorGameAssistant* a = FindAssistant();
  if (GameObject* late = a->lateAwake.get()) late->SetActive(false);
}

// Does one stage per call and returns the text and fraction to show while the next stage runs.
// That is why case 0, which only finds the assistant, already announces the materials. If a stage
// in this switch throws before its assignment to step_, the same stage would run again on the next
// call.
std::optional<SceneConstructionProgress> GameSceneConstructorV1::Step() {
  switch (step_) {
    case 0:
      Log::Info("Constructing game scene with " + FormatCount(data_->prefabs.size()) + " objects");
      assistant_ = FindAssistant();
      lateAwake_ = assistant_->lateAwake.get();
      if (!lateAwake_) throw std::runtime_error("The play scene's MapEditorGameAssistant has no lateAwake object");
      step_ = 1;
      return SceneConstructionProgress("Loading materials", 0.0f);
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
      // The helper gets step_ by reference and moves it along; the code here sets it only to 1 and
      // 11. One stage may take several calls, as placing objects does.
      return SharedMapSceneStep(*this, step_);
    case 9:
      // The helper's own progress value is dropped, because in this scene path-finding still
      // follows and has to be announced instead.
      SharedMapSceneStep(*this, step_);
      return SceneConstructionProgress("Loading pathfinding", 0.95f);
    case 10:
      LoadPathfinding();
      FitPathfindingBoxes();
      step_ = 11;
      return SceneConstructionProgress("Done", 1.0f);
    default:
      return std::nullopt;
  }
}

void GameSceneConstructorV1::LoadMaterials() {
  // A list already on the assistant's object is reused and added to. This must run before
  // LoadTerrain, which dereferences materialList_ to resolve the materials of the terrain layers.
  materialList_ = assistant_->gameObject()->GetComponent<MaterialList>();
  if (!materialList_) materialList_ = assistant_->gameObject()->AddComponent<MaterialList>();
  for (const MaterialDataV1& m : data_->materials)
    materialList_->Add(std::make_shared<MapEditorMaterial>(materialList_, m.name, m.guid, AssetTable::GetTexture(m.albedoTexture.ToAssetId()),
                                                           AssetTable::GetTexture(m.normalTexture.ToAssetId())));
}

// The biome container is required, while the minimap and scenery cameras are skipped if their
// record is invalid or the scene lacks them. The world data comes last because the water it moves
// belongs to the container that ApplyTerrain populates.
void GameSceneConstructorV1::LoadTerrain() {
  BiomeContainer* container = assistant_->biomeContainer.get();
  if (!container) throw std::runtime_error("The play scene's MapEditorGameAssistant has no biome container");
  ApplyTerrain(*data_, *container, *materialList_);
  if (data_->minimapCamera.IsValid())
    if (MinimapCamera* mc = assistant_->minimapCamera.get())
      if (Camera* cam = mc->gameObject()->GetComponentInChildren<Camera>(true)) data_->minimapCamera.CopyTo(*cam);
  if (data_->sceneryCamera.IsValid())
    if (SceneryCamera* sc = assistant_->sceneryCamera.get()) data_->sceneryCamera.transform.CopyTo(*sc->transform());
  ApplyWorldData(data_->worldData, *container);
}

// Places records until one with an index divisible by BATCH is done, then returns false to yield.
// The first call therefore places record 0 alone, the next one 1 to 10, then 11 to 20. With 21
// records the third call still returns false and the fourth returns true. An empty list returns
// true at once.
bool GameSceneConstructorV1::PlaceNextBatch() {
  const size_t n = data_->prefabs.size();
  Transform* parent = lateAwake_->transform();
  while (prefabIndex_ < n) {
    // The index advances before the lookup, so a record whose prefab is missing is logged once and
    // not tried again. Such a record does not end a batch either, even at a multiple of BATCH.
    const size_t i = prefabIndex_++;
    const PrefabObjectDataV1& record = data_->prefabs[i];
    const PrefabAsset asset = AssetTable::GetPrefab(record.prefab.ToAssetId());
    if (!asset.gameObject) {
      Log::Error("Prefab is missing: " + record.prefab.guid);
      continue;
    }
    GameObject* instance = Instantiate(asset.gameObject, parent);
    instance->SetName(record.name);
    record.transform.CopyTo(*instance->transform());
    // Runs after CopyTo, since it adjusts the transform just written to the instance, using the
    // template's own transform and the parent.
    if (data_->version == 1) record.ConvertV1Transform(*instance->transform(), *asset.gameObject->transform(), parent);
    // Stored properties go to the template's editable properties once editor objects exist;
    // built-in templates carry none yet, so they are kept in the file and left unapplied.
    auto [it, added] = instances_.try_emplace(asset);
    // order_ remembers the first appearance of each prefab, so BakeMeshes goes through the prefabs
    // in file order whatever order instances_ keeps.
    if (added) order_.push_back(asset);
    it->second.push_back(instance);
    // Stairs are built here so that this is finished before BakeMeshes walks the instance's
    // children.
    for (Stairways* stairs : instance->GetComponentsInChildren<Stairways>(true)) StairwaysExtensions::Build(*stairs);
    if (i % BATCH == 0) {
      // Placing covers the range from 0.05 up to just under 0.85: record 50 of 200 reports 0.05 +
      // 0.8 * 50 / 200 = 0.25. The division is sound because the loop is entered only when n is
      // above zero.
      lastPlacedReport_ = 0.05f + 0.8f * static_cast<float>(i) / static_cast<float>(n);
      return false;
    }
  }
  return true;
}

void GameSceneConstructorV1::SpawnVehicles() {
  GameObject* original = assistant_->vehicleSpawnerPrefab.get();
  // A scene without the template is accepted as long as the map has no vehicle spawners; the
  // turret and capture point stages follow the same rule.
  if (!original && !data_->vehicleSpawners.empty()) throw std::runtime_error("The play scene has no vehicle spawner template");
  for (const VehicleSpawnerDataV1& record : data_->vehicleSpawners) {
    GameObject* go = Instantiate(original, lateAwake_->transform());
    VehicleSpawner* spawner = go->GetComponentInChildren<VehicleSpawner>(true);
    if (!spawner) throw std::runtime_error("The vehicle spawner template has no VehicleSpawner");
    record.CopyTo(*spawner);
  }
}

void GameSceneConstructorV1::SpawnTurrets() {
  GameObject* original = assistant_->turretSpawnerPrefab.get();
  if (!original && !data_->turretSpawners.empty()) throw std::runtime_error("The play scene has no turret spawner template");
  for (const TurretSpawnerDataV1& record : data_->turretSpawners) {
    GameObject* go = Instantiate(original, lateAwake_->transform());
    TurretSpawner* spawner = go->GetComponentInChildren<TurretSpawner>(true);
    if (!spawner) throw std::runtime_error("The turret spawner template has no TurretSpawner");
    record.CopyTo(*spawner);
  }
}

void GameSceneConstructorV1::PlaceAvoidanceBoxes() {
  for (const AvoidanceBoxDataV1& record : data_->avoidanceBoxes) {
    GameObject* go = CreateChild("Avoidance Box", lateAwake_->transform());
    record.CopyTo(*go->AddComponent<AvoidanceBox>());
  }
}

// Creates one capture point per record, in record order, and rebuilds its spawn containers from
// the file. The order matters because LinkNeighbours uses a record's position in the list as its
// index into capturePoints_.
void GameSceneConstructorV1::PlaceCapturePoints() {
  GameObject* original = assistant_->capturePointPrefab.get();
  if (!original && !data_->capturePoints.empty()) throw std::runtime_error("The play scene has no capture point template");
  for (const CapturePointDataV1& record : data_->capturePoints) {
    GameObject* go = Instantiate(original, lateAwake_->transform());
    CapturePoint* point = go->GetComponentInChildren<CapturePoint>(true);
    if (!point) throw std::runtime_error("The capture point template has no CapturePoint");
    for (Ref<Transform>* field : {&point->spawnpointContainer, &point->contestedSpawnpointContainer}) {
      // The template's own containers are removed with their contents, so only spawn points from
      // the map remain. Clearing the reference afterwards keeps the point from holding on to a
      // destroyed object.
      if (Transform* t = field->get()) Object::DestroyImmediate(t->gameObject());
      field->reset();
    }
    go->SetName(record.name);
    // The point is moved before its spawn points are attached. Moving it afterwards would drag
    // them along.
    record.transform.CopyTo(*point->transform());
    point->defaultOwner = record.GetOwner();
    point->shortName = record.shortName;
    point->pointName = record.name;
    point->protectRange = record.protectRange;
    point->captureRange = record.captureRange;
    point->captureCeiling = record.captureCeiling;
    point->captureFloor = record.captureFloor;
    point->captureRate = record.captureRate;
    capturePoints_.push_back(point);

    Transform* normal = CreateChild("Spawn Container", point->transform())->transform();
    Transform* contested = CreateChild("Contested Spawn Container", point->transform())->transform();
    point->spawnpointContainer = normal;
    point->contestedSpawnpointContainer = contested;
    for (const SpawnPointDataV1& sp : record.spawnPoints) {
      GameObject* marker = GameObject::Create(sp.name.empty() ? "Spawn Point" : sp.name, lateAwake_->scene());
      sp.transform.CopyTo(*marker->transform());
      // Passing true keeps the marker's world placement, so the stored transform is not taken as
      // an offset from the capture point.
      marker->transform()->SetParent(sp.GetSpawnType() == MeoSpawnType::Contested ? contested : normal, true);
    }
    for (Ref<Transform>* field : {&point->spawnpointContainer, &point->contestedSpawnpointContainer})
      if (Transform* t = field->get(); t && t->childCount() == 0) {
        // An unused container is deleted and its reference cleared, so a null container means that
        // the point has no spawn points of that kind.
        Object::DestroyImmediate(t->gameObject());
        field->reset();
      }
  }
  // A match needs somewhere for each team to start: a map whose teams own no capture point with
  // spawn points is refused rather than started with soldiers that cannot spawn.
  for (SpawnPoint::Team team : {SpawnPoint::Team::Blue, SpawnPoint::Team::Red}) {
    bool found = false;
    // Only the normal container counts. A blue point whose spawn points are all contested does not
    // give blue a place to start.
    for (CapturePoint* p : capturePoints_)
      found |= p->defaultOwner == team && p->spawnpointContainer && p->spawnpointContainer->childCount() > 0;
    if (!found)
      throw std::runtime_error(std::string("The map has no spawn points for the ") + (team == SpawnPoint::Team::Blue ? "blue" : "red") +
                               " team: give a capture point owned by that team at least one spawn point");
  }
}

void GameSceneConstructorV1::LinkNeighbours() {
  std::vector<SpawnPointNeighborManager::SpawnPointNeighbor> links;
  const int count = static_cast<int>(capturePoints_.size());
  for (const NeighbourDataV1& record : data_->neighbours) {
    const int a = record.capturePointA, b = record.capturePointB;
    // Both ends must be existing indices. With three capture points 0 to 2 are valid, so a link
    // from 1 to 3 is dropped with a warning and the remaining links are still made.
    if (a != -1 && b != -1 && a >= 0 && b >= 0 && a < count && b < count) {
      SpawnPointNeighborManager::SpawnPointNeighbor link;
      link.a = capturePoints_[a];
      link.b = capturePoints_[b];
      link.landConnection = record.landConnection;
      link.waterConnection = record.waterConnection;
      link.oneWay = record.oneWay;
      links.push_back(link);
    } else {
      Log::Warning("Dropped connection between CapturePoint " + std::to_string(a) + " and " + std::to_string(b) + ". Only " +
                   std::to_string(count) + " capture points are known.");
    }
  }
  // The whole list is replaced, so links already in the scene's manager do not survive, even when
  // the map has none.
  if (SpawnPointNeighborManager* m = assistant_->neighbourManager.get()) m->neighbors = std::move(links);
}

void GameSceneConstructorV1::LoadCoverPoints() {
  LoadMapCoverPoints(assistant_->pathfindingManager.get(), data_->coverPoints, "play");
}

// A map without stored graphs returns early and leaves graphsFromLevelFile untouched. Otherwise
// every failure, a missing path-finding world included, surfaces as one invalid path-finding
// exception with the cause attached.
void GameSceneConstructorV1::LoadPathfinding() {
  if (AstarDataV1::IsNullOrEmpty(&data_->astarPath)) return;
  const char* message = "Unable to decompress or deserialize AstarPath data from descriptor.";
  PathfindingManager* pm = assistant_->pathfindingManager.get();
  try {
    NavWorld* world = pm ? pm->world() : nullptr;
    if (!world) throw std::runtime_error("the play scene has no path-finding world");
    world->DeserializeGraphs(UtilsIO::Base64Decode(data_->astarPath.data, PathfindingManager::MAX_GRAPH_CACHE_BYTES));
    // Set only after the graphs have loaded, so a failed load never marks them as coming from the
    // file.
    pm->graphsFromLevelFile = true;
  } catch (...) {
    throw MapDescriptorException::InvalidPathfinding(message, std::current_exception());
  }
}

// Works from the file's records and not from the spawned objects, so a record whose prefab was
// missing still widens the area.
void GameSceneConstructorV1::FitPathfindingBoxes() {
  // The play area: every capture point (with its capture range), spawn point, spawner and placed
  // object, widened by the margin and kept within the terrain.
  bool any = false;
  // Starting with the largest values in lo and their negatives in hi makes the first added
  // position replace both. If nothing is added these values are meaningless, hence the early
  // return on any.
  Vector3 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  Vector3 hi = -lo;
  auto add = [&](const Vector3& p, float r) {
    any = true;
    // The radius widens x and z only; height is handled separately below.
    lo = Vector3(std::min(lo.x, p.x - r), std::min(lo.y, p.y), std::min(lo.z, p.z - r));
    hi = Vector3(std::max(hi.x, p.x + r), std::max(hi.y, p.y), std::max(hi.z, p.z + r));
  };
  for (const CapturePointDataV1& c : data_->capturePoints) {
    add(c.transform.position, c.captureRange);
    for (const SpawnPointDataV1& s : c.spawnPoints) add(s.transform.position, 0);
  }
  for (const VehicleSpawnerDataV1& v : data_->vehicleSpawners) add(v.transform.position, 0);
  for (const TurretSpawnerDataV1& t : data_->turretSpawners) add(t.transform.position, 0);
  for (const PrefabObjectDataV1& p : data_->prefabs) add(p.transform.position, 0);
  if (!any) return;
  const float margin = assistant_->playAreaMargin;
  float bottom = lo.y - 10.0f, top = hi.y + 30.0f;
  if (BiomeContainer* c = assistant_->biomeContainer.get()) {
    if (Terrain* t = c->GetTerrain(); t && t->terrainData) {
      const Vector3 at = t->transform()->position(), size = t->terrainData->size;
      // The margin is added first and then cut at the terrain's edge. With a terrain from 0 to
      // 1000 and a margin of 50, a range of 20 to 900 becomes 0 to 950.
      lo.x = std::max(lo.x - margin, at.x);
      lo.z = std::max(lo.z - margin, at.z);
      hi.x = std::min(hi.x + margin, at.x + size.x);
      hi.z = std::min(hi.z + margin, at.z + size.z);
      bottom = std::min(bottom, at.y - 1.0f);
      // The height range only grows here. With positions between 5 and 20, a terrain at 0 with
      // size.y 100 and a highest sample of 0.4, bottom stays at -5 and top rises from 50 to 0 + 40
      // + 30 = 70.
      top = std::max(top, at.y + static_cast<float>(TerrainHeightmap(*t).FindMaximumValue()) * size.y + 30.0f);
    }
    if (WaterLevel* w = c->GetWaterLevel()) bottom = std::min(bottom, w->transform()->position().y - 5.0f);
  }
  const Vector3 centre((lo.x + hi.x) / 2, (bottom + top) / 2, (lo.z + hi.z) / 2);
  // At least one unit per axis keeps the box from collapsing, for example when a single position
  // leaves no width or the cut at the terrain's edge leaves nothing.
  const Vector3 scale(std::max(1.0f, hi.x - lo.x), std::max(1.0f, top - bottom), std::max(1.0f, hi.z - lo.z));
  for (const Ref<PathfindingBox>& box : assistant_->pathfindingBoxes)
    if (PathfindingBox* b = box.get()) {
      b->transform()->SetPosition(centre);
      b->transform()->SetLocalScale(scale);
    }
}

// Activation comes last, so that the objects wake with the baked meshes and lighting already in
// place. The time of day is copied before the colour grading, whose copy also takes the TimeOfDay
// object; without that object neither is applied.
void GameSceneConstructorV1::EndSceneConstruction() {
  MapEditorGameAssistant* a = assistant_ ? assistant_ : FindAssistant();
  BakeMeshes();
  if (data_->AppliesTimeOfDayAndAtmosphere()) {
    if (TimeOfDay* tod = a->timeOfDay.get()) {
      data_->timeOfDay.CopyTo(*tod);
      if (LevelColorGrading* grading = a->colorGrading.get()) data_->atmosphereData.CopyTo(*grading, *tod);
    }
  }
  if (GameObject* late = a->lateAwake.get()) late->SetActive(true);
}

namespace {

// One source of a baked mesh: its mesh, its material and its world matrix. A primitive part that
// has not woken yet (everything is still inactive) is taken by its primitive and colour.
struct BakeSource {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  Matrix4x4 matrix;
};

// Returns one shared material per exact colour for as long as somebody holds it. The sharing
// matters to BakeMeshes, which groups by material pointer: two parts of the same colour end up in
// the same combined mesh. The weak pointers keep the cache itself from holding a material alive.
std::shared_ptr<Material> PrimitiveMaterial(const Color& c) {
  static std::map<std::tuple<float, float, float, float>, std::weak_ptr<Material>> cache;
  auto& slot = cache[{c.r, c.g, c.b, c.a}];
  if (auto m = slot.lock()) return m;
  auto m = Material::Lit(c);
  slot = m;
  return m;
}

}  // namespace

// Merges the instances of a prefab into one mesh per material and switches off their own
// renderers, leaving the objects themselves in place. It relies on the lists filled by
// PlaceNextBatch, and with no placed objects it creates no meshes.
void GameSceneConstructorV1::BakeMeshes() {
  Log::Info("Baking meshes");
  GameObject* baker = GameObject::Create("Baker", lateAwake_ ? lateAwake_->scene() : nullptr);
  int baked = 0;
  for (const PrefabAsset& asset : order_) {
    if (!asset.canBakeMesh) continue;
    const std::vector<GameObject*>& list = instances_[asset];
    // Six or more instances are merged, and so is a single instance that has children. Two to five
    // instances keep their own renderers, as does a lone object without children.
    const bool bake = list.size() > 5 || (list.size() == 1 && list[0]->transform()->childCount() > 0);
    if (!bake) continue;
    std::vector<BakeSource> sources;
    for (GameObject* instance : list) {
      std::vector<Transform*> stack{instance->transform()};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Children are queued before the checks below, so an object with nothing to draw is
        // skipped without losing what lies beneath it.
        for (Transform* c : t->children()) stack.push_back(c);
        GameObject* go = t->gameObject();
        MeshFilter* filter = go->GetComponent<MeshFilter>();
        MeshRenderer* renderer = go->GetComponent<MeshRenderer>();
        PrimitiveModel* primitive = go->GetComponent<PrimitiveModel>();
        BakeSource s{nullptr, nullptr, t->localToWorldMatrix()};
        if (filter && filter->sharedMesh() && renderer) {
          s.mesh = filter->sharedMesh();
          s.material = renderer->sharedMaterial();
        } else if (primitive) {
          s.mesh = Mesh::Primitive(primitive->primitive);
          s.material = PrimitiveMaterial(primitive->color);
          // A primitive part without a renderer is given one here so that there is something to
          // disable below.
          if (!renderer) renderer = go->AddComponent<MeshRenderer>();
        } else {
          continue;
        }
        // Without this the part would be drawn twice, once by itself and once in the combined
        // mesh.
        renderer->SetEnabled(false);
        sources.push_back(std::move(s));
      }
    }
    // One combined mesh per material, left in the level beside the instances.
    std::vector<std::shared_ptr<Material>> materials;
    std::map<Material*, std::pair<std::vector<Vector3>, std::vector<int>>> parts;
    std::map<Material*, std::vector<Vector3>> normals;
    for (const BakeSource& s : sources) {
      auto& [verts, tris] = parts[s.material.get()];
      // The vector keeps materials in the order they were first met; the maps are keyed by pointer
      // and would give them in address order.
      if (std::find(materials.begin(), materials.end(), s.material) == materials.end()) materials.push_back(s.material);
      // Indices are shifted by the vertices already collected. If the first source had 24
      // vertices, index 3 of the second becomes 27.
      const int base = static_cast<int>(verts.size());
      for (const Vector3& v : s.mesh->vertices()) verts.push_back(s.matrix.MultiplyPoint3x4(v));
      auto& n = normals[s.material.get()];
      const auto& sourceNormals = s.mesh->normals();
      for (size_t k = 0; k < static_cast<size_t>(s.mesh->vertexCount()); ++k)
        n.push_back(k < sourceNormals.size() ? s.matrix.MultiplyVector(sourceNormals[k]).normalized() : Vector3::up());
      for (int index : s.mesh->triangles()) tris.push_back(base + index);
    }
    for (const auto& material : materials) {
      auto& [verts, tris] = parts[material.get()];
      auto mesh = Mesh::Create("Baked " + asset.path.value_or(""));
      // Merging many instances can exceed the 65,536 vertices that 16-bit indices can address.
      mesh->SetIndexFormat(IndexFormat::UInt32);
      mesh->SetVertices(std::move(verts));
      mesh->SetNormals(std::move(normals[material.get()]));
      mesh->SetTriangles(tris);
      GameObject* combined = CreateChild("Baked " + asset.path.value_or(""), lateAwake_->transform());
      combined->isStatic = true;
      combined->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
      combined->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    }
    baker->isStatic = true;
    ++baked;
  }
  Object::DestroyImmediate(baker);
  Log::Info("Baked " + std::to_string(baked) + " prefab instances");
}

}  // namespace fp
