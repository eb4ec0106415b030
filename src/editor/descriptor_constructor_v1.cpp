/*
 * Gathers the editor scene into one version 1 map record. DescriptorBuilder does all of it in its
 * constructor: it finds the scene's managers, then fills the record section by section, and
 * ConstructFromScene hands back the result. Terrain grids go in as 32-bit floats, packed to bytes
 * and then Base64. Install connects this code to the descriptor's scene writer and the editor's
 * save hook.
 */
#include "editor/descriptor_constructor_v1.h"

#include <cstring>
#include <stdexcept>
#include <typeinfo>

#include "ai/pathfinding_manager.h"
#include "editor/biome_container.h"
#include "editor/go_property_provider.h"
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
#include "editor/utils_io.h"
#include "engine/nav/nav_world.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "frontend/minimap_camera.h"
#include "world/level_color_grading.h"
#include "world/time_of_day.h"
#include "world/water_level.h"

namespace fp {

using namespace descriptor_v1;

namespace {

// Leaves out the scale; FullTransform is for objects whose scale must be saved too.
PositionRotationDataV1 Pose(const Transform& t) { return {t.position(), t.eulerAngles()}; }
TransformDataV1 FullTransform(const Transform& t) { return {t.position(), t.eulerAngles(), t.localScale()}; }

// Takes the float's bit pattern, not its value converted to an integer, and writes the low byte
// first whatever the machine's own order. 1.0 has the bits 3F800000 and is written as 00 00 80 3F.
void AppendFloat(std::vector<uint8_t>& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));  // little-endian
}

// Writes row after row with no sizes or separators, so a reader needs the resolution stored beside
// the data. Each double is narrowed to a float of 4 bytes: 1025 by 1025 samples make 4,202,500
// bytes.
void AppendGrid(std::vector<uint8_t>& out, const Grid2& grid) {
  for (const auto& row : grid)
    for (double v : row) AppendFloat(out, static_cast<float>(v));
}

AtmosphereDataV1::SkyParameters Sky(const Material* m) {
  AtmosphereDataV1::SkyParameters p;
  // Without a sky material the parameters keep their defaults and the save goes on.
  if (!m) return p;
  p.sunSize = m->GetFloat("_SunSize");
  p.thickness = m->GetFloat("_AtmosphereThickness");
  p.exposure = m->GetFloat("_Exposure");
  p.tint = ColorDataV1(m->GetColor("_SkyTint"));
  p.ground = ColorDataV1(m->GetColor("_GroundColor"));
  return p;
}

// Holds a finished record once constructed; a missing required source throws out of the
// constructor, so no half-filled record can be fetched.
class DescriptorBuilder {
 public:
  explicit DescriptorBuilder(const MapDescriptorSettings& settings) : settings_(settings) {
    editor_ = MapEditor::instance.get();
    if (!editor_) throw std::runtime_error("There is no map editor to save from");
    BuildDescriptor();
  }
  const MapDescriptorDataV1& GetDescriptor() const { return descriptor_; }

 private:
  void BuildDescriptor() {
    // 1: the sources.
    MaterialList* materials = editor_->materialList.get();
    MapEditorTerrain* terrain = editor_->editorTerrain.get();
    if (!materials || !terrain) throw std::runtime_error("The editor has no material list or terrain");
    BiomeContainer* container = terrain->biomeContainer.get();
    if (!container) throw std::runtime_error("The editor terrain has no biome container");
    MapEditorAssistant* assistant = MapEditorAssistant::instance.get();
    // The assistant's own reference wins; the scene is searched only when there is no assistant or
    // its reference is empty. The path-finding manager below is found the same way.
    TimeOfDay* tod = assistant && assistant->timeOfDay ? assistant->timeOfDay.get() : FindObjectOfType<TimeOfDay>();
    if (!tod) throw std::runtime_error("The editor scene has no time of day");
    LevelColorGrading* grading = FindObjectOfType<LevelColorGrading>();
    if (!grading) throw std::runtime_error("The editor scene has no colour grading");
    PathfindingManager* pm = assistant && assistant->pathfindingManager ? assistant->pathfindingManager.get() : FindObjectOfType<PathfindingManager>();
    if (!pm) throw std::runtime_error("The editor scene has no path-finding manager");

    // 2: every spawn point under exactly one capture point, its nearest.
    MeoCapturePoint::DistributeSpawnPoints();
    // Fetched after the spawn points are shared out, since each record lists its point's spawn
    // points. The order of this list also matters: links are stored as indexes into it, so the
    // records must be written in the same order with none skipped.
    const std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();

    // 3.1
    descriptor_.version = MapDescriptorDataV1::WRITTEN_VERSION;
    descriptor_.name = editor_->mapDisplayName;
    descriptor_.isAutosave = settings_.isAutosave;
    // 3.2
    for (MeoCapturePoint* p : points) {
      CapturePointDataV1 r;
      r.transform = Pose(*p->transform());
      r.name = p->name();
      r.shortName = p->shortName;
      r.owner = CapturePointDataV1::TEAM.Encode(p->owner);
      r.protectRange = p->protectRange;
      r.captureRange = p->captureRange;
      r.captureCeiling = p->captureCeiling;
      r.captureFloor = p->captureFloor;
      r.captureRate = p->captureRate;
      for (MeoSpawnPoint* s : p->GetSpawnPoints())
        r.spawnPoints.push_back({s->name(), SpawnPointDataV1::SPAWN.Encode(s->spawnType), Pose(*s->transform())});
      descriptor_.capturePoints.push_back(std::move(r));
    }
    // 3.3: a link is held by its start only, so each is written once; one to an unsaved point is left out.
    auto indexOf = [&](const MeoCapturePoint* p) -> int {
      // Gives the position in the saved list, or -1 for a point that is not saved.
      for (size_t i = 0; i < points.size(); ++i)
        if (points[i] == p) return static_cast<int>(i);
      return -1;
    };
    for (MeoCapturePoint* p : points)
      for (const MeoCapturePoint::Neighbour& n : p->GetNeighbours()) {
        // With saved points A, B and C, a link from A to C is stored as 0 and 2.
        const int a = indexOf(n.capturePointA), b = indexOf(n.capturePointB);
        if (a == -1 || b == -1) continue;
        descriptor_.neighbours.push_back({a, b, n.landConnection, n.waterConnection, n.oneWay});
      }
    // 3.4
    for (MeoPrefab* o : MapEditorObject::FindObjectsToSave<MeoPrefab>()) {
      PrefabObjectDataV1 r;
      r.name = o->name();
      // The prefab is recorded by its asset id, and only the bound properties below carry the
      // object's own settings.
      r.prefab.guid = o->GetAssetId();
      r.transform = FullTransform(*o->transform());
      if (GoPropertyProvider* provider = o->gameObject()->GetComponent<GoPropertyProvider>())
        for (const PropertyBinding& b : provider->GetBindings()) r.properties.push_back({b.memberName, GoPropertyProvider::Serialize(b)});
      descriptor_.prefabs.push_back(std::move(r));
    }
    // 3.5
    for (const auto& m : materials->materials)
      descriptor_.materials.push_back({m->guid, m->name, AssetIdDataV1(m->GetAlbedoAsset().id), AssetIdDataV1(m->GetNormalAsset().id)});
    // 3.6 to 3.8
    for (MeoVehicleSpawner* s : MapEditorObject::FindObjectsToSave<MeoVehicleSpawner>())
      descriptor_.vehicleSpawners.push_back({s->name(), Pose(*s->transform()), VehicleSpawnerDataV1::VEHICLE.Encode(s->vehicle),
                                             VehicleSpawnerDataV1::RESPAWN.Encode(s->respawn), s->spawnTime, s->GetSpawnHeight()});
    for (MeoTurretSpawner* s : MapEditorObject::FindObjectsToSave<MeoTurretSpawner>())
      descriptor_.turretSpawners.push_back({s->name(), Pose(*s->transform()), TurretSpawnerDataV1::TURRET.Encode(s->turret)});
    // Boxes keep their scale, unlike the spawners above, which store only position and rotation.
    for (MeoAvoidanceBox* b : MapEditorObject::FindObjectsToSave<MeoAvoidanceBox>())
      descriptor_.avoidanceBoxes.push_back({b->name(), FullTransform(*b->transform()), b->applyToAllTypes,
                                            AvoidanceBoxDataV1::TYPE.Encode(static_cast<PathfindingBox::Type>(b->type)), b->penalty,
                                            b->unwalkable});
    // 3.9
    TerrainRecord(*terrain);
    // 3.10: every save, whatever the settings.
    descriptor_.coverPoints.data = UtilsIO::Base64Encode(pm->GenerateCoverPointList());
    // 3.11: the first camera of exactly the minimap kind.
    bool minimap = false;
    for (MinimapCamera* mc : FindObjectsOfType<MinimapCamera>())
      if (typeid(*mc) == typeid(MinimapCamera)) {
        descriptor_.minimapCamera.position.position = mc->transform()->position();
        // The camera may sit on a child object. If none is found, the position is still saved and
        // the field of view keeps its default.
        if (Camera* cam = mc->gameObject()->GetComponentInChildren<Camera>(true)) descriptor_.minimapCamera.fieldOfView = cam->fieldOfView;
        minimap = true;
        break;
      }
    // Only logged: the map is still saved, with the default minimap camera.
    if (!minimap) Log::Error("No minimap camera found in scene!");
    // 3.12
    const std::vector<MeoSceneryCamera*> sceneries = MapEditorObject::FindObjectsToSave<MeoSceneryCamera>();
    // Only the first scenery camera is saved; with none the default transform stays.
    if (!sceneries.empty()) descriptor_.sceneryCamera.transform = Pose(*sceneries[0]->transform());
    // 3.13
    TimeOfDayDataV1& t = descriptor_.timeOfDay;
    // A missing sun or moon is no error; its colour and angles keep their defaults.
    if (Light* sun = tod->GetSunlight()) {
      t.sunlight = ColorDataV1(sun->color);
      // Only the y angle as direction and the x angle as pitch are stored, so a roll about z is
      // not saved.
      t.sunlightDirection = sun->transform()->eulerAngles().y;
      t.sunlightPitch = sun->transform()->eulerAngles().x;
    }
    if (Light* moon = tod->GetMoonlight()) {
      t.moonlight = ColorDataV1(moon->color);
      t.moonlightDirection = moon->transform()->eulerAngles().y;
      t.moonlightPitch = moon->transform()->eulerAngles().x;
    }
    // The day values come from the editor's day atmosphere, not from a field named like the
    // night's. Both references serve again below for the sky materials.
    const TimeOfDay::Atmosphere& day = tod->editorDayAtmosphere;
    const TimeOfDay::Atmosphere& night = tod->nightAtmosphere;
    t.daySkyLight = ColorDataV1(day.sky);
    t.dayEquatorLight = ColorDataV1(day.equator);
    t.dayGroundLight = ColorDataV1(day.ground);
    t.dayFogLight = ColorDataV1(day.fog);
    t.dayFogDensity = day.fogDensity;
    t.nightSkyLight = ColorDataV1(night.sky);
    t.nightEquatorLight = ColorDataV1(night.equator);
    t.nightGroundLight = ColorDataV1(night.ground);
    t.nightFogLight = ColorDataV1(night.fog);
    t.nightFogDensity = night.fogDensity;
    t.serializedVersion = 1;
    // 3.14
    descriptor_.atmosphereData.colorGradingPreset = static_cast<int32_t>(grading->preset);
    descriptor_.atmosphereData.day = Sky(day.skyboxMaterial.get());
    descriptor_.atmosphereData.night = Sky(night.skyboxMaterial.get());
    descriptor_.atmosphereData.serializedVersion = 1;
    // 3.15
    if (WaterLevel* w = container->GetWaterLevel()) descriptor_.worldData.waterLevel = w->transform()->position().y;
    descriptor_.worldData.serializedVersion = 1;
    // 3.16
    if (settings_.savePathfinding) {
      // Must come before the graphs are serialized, so that the saved data holds the newly
      // generated mesh.
      if (settings_.generateNavMesh) editor_->GenerateNavMesh();
      NavWorld* world = pm->world();
      if (!world) throw std::runtime_error("The editor scene has no navigation world");
      descriptor_.astarPath.data = UtilsIO::Base64Encode(world->SerializeGraphs());
    }
  }

  void TerrainRecord(MapEditorTerrain& terrain) {
    TerrainDataV1& r = descriptor_.terrain;
    r.size = terrain.GetTerrainSize();
    r.waterLevel = terrain.GetWaterLevel();
    r.biome = AssetIdDataV1(terrain.biomeAsset.id);
    TerrainHeightmap& heights = terrain.GetHeightmap();
    r.heightmap = DescriptorConstructorV1::EncodeHeightmap(heights.GetHeights(0, 0, heights.width(), heights.height()), heights.width(),
                                                           heights.height());
    std::vector<uint8_t> bytes;
    TerrainAlphamap& alpha = terrain.GetAlphamap();
    // The record has a single resolution for both sides, so a grid that is not square could not be
    // read back.
    if (alpha.width() != alpha.height()) throw std::invalid_argument("Terrain alphamap must be square. (Parameter 'terrain')");
    r.alphamap.resolution = alpha.width();
    bytes.clear();
    // The layers share one buffer, one grid after another in list order, which is how data and
    // layer entries are matched. At resolution 1024 a grid takes 4,194,304 bytes, so the third
    // layer starts at byte 8,388,608.
    for (const auto& layer : alpha.GetLayers()) {
      // A layer without a material still gets an entry, or the entries after it would no longer
      // line up with their grids.
      r.alphamap.layers.push_back({layer->material ? layer->material->guid : std::string()});
      AppendGrid(bytes, alpha.GetAlpha(*layer, 0, 0, alpha.width(), alpha.height()));
    }
    r.alphamap.data = UtilsIO::Base64Encode(bytes);
  }

  MapDescriptorSettings settings_;
  MapEditor* editor_ = nullptr;
  MapDescriptorDataV1 descriptor_;
};

}  // namespace

// Compares only the two stated sizes and writes the samples as given, so the caller must pass a
// grid that really has width by height values.
HeightmapDataV1 DescriptorConstructorV1::EncodeHeightmap(const Grid2& samples, int width, int height) {
  if (width != height) throw MapDescriptorException("Terrain heighmap must be square.");
  HeightmapDataV1 r;
  r.resolution = width;
  std::vector<uint8_t> bytes;
  AppendGrid(bytes, samples);
  r.data = UtilsIO::Base64Encode(bytes);
  return r;
}

MapDescriptorDataV1 DescriptorConstructorV1::ConstructFromScene(const MapDescriptorSettings& settings) {
  // Returns a copy, made before the temporary builder that owns the record is destroyed.
  return DescriptorBuilder(settings).GetDescriptor();
}

// Assigns both hooks, replacing whatever was set before, so calling it again leaves the same
// result.
void DescriptorConstructorV1::Install() {
  MapDescriptor::sceneWriter = [](const MapDescriptorSettings& s) { return ConstructFromScene(s); };
  MapEditor::saveScene = [](const std::string& path, const MapEditor::SaveSettings& s) {
    // The settings are passed by position, so this order must follow the fields of
    // MapDescriptorSettings; all three are used as switches and a swap would be easy to miss.
    MapDescriptor::SaveScene(path, MapDescriptorSettings{s.generateNavMesh, s.savePathfinding, s.isAutosave});
  };
}

}  // namespace fp
