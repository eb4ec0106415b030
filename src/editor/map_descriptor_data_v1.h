#pragma once
// The records of a map file (".dmld"): one JSON object holding a header (format version, display
// name, autosave flag) and the level's sections. Every record lists its keys once, in file order,
// through Visit; the writer writes them all in that order and the reader takes them in any order,
// leaves missing keys at their defaults and ignores unknown ones. Bulk data (terrain heights and
// weights, cover points, navigation graphs) travels as Base64 text of GZip-compressed bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ai/pathfinding_box.h"
#include "editor/asset_id.h"
#include "editor/enum_encoder.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "modes/spawn_point.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"

namespace fp {

class AvoidanceBox;
class Camera;
class LevelColorGrading;
class Material;
class TimeOfDay;
class Transform;

// Limits of a map file read from outside. A document beyond them is refused as malformed.
struct MapFileLimits {
  static constexpr size_t MAX_FILE_BYTES = 512u << 20;  // the whole JSON text
  static constexpr int MAX_DEPTH = 32;                  // the format nests 6 levels deep
  static constexpr size_t MAX_ARRAY_ITEMS = 200000;     // any one array of records
  static constexpr size_t MAX_TEXT_BYTES = 256u << 20;  // any one text (blobs included)
  static constexpr int MAX_TERRAIN_RESOLUTION = 10000;  // heightmap and alphamap samples a side
  static constexpr int MAX_ALPHAMAP_LAYERS = 64;
  static constexpr size_t MAX_BLOB_BYTES = 1u << 30;  // inflated size of any one blob
};

namespace descriptor_v1 {

struct PositionDataV1 {
  Vector3 position;
  bool IsZero() const;
  void CopyTo(Transform& t) const;  // world position only
  template <class V> void Visit(V& v) { v("position", position); }
};

struct PositionRotationDataV1 {
  Vector3 position;
  Vector3 rotation;  // Euler degrees
  bool IsZero() const;
  void CopyTo(Transform& t) const;  // world position and rotation
  template <class V> void Visit(V& v) { v("position", position); v("rotation", rotation); }
};

struct TransformDataV1 {
  Vector3 position;
  Vector3 rotation;
  Vector3 scale;
  void CopyTo(Transform& t) const;  // world pose, then local scale
  template <class V> void Visit(V& v) { v("position", position); v("rotation", rotation); v("scale", scale); }
};

struct ColorDataV1 {
  float r = 0, g = 0, b = 0, a = 0;
  ColorDataV1() = default;
  explicit ColorDataV1(const Color& c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
  Color ToColor() const;  // each component clamped into 0..1
  template <class V> void Visit(V& v) { v("r", r); v("g", g); v("b", b); v("a", a); }
};

struct AssetIdDataV1 {
  std::string guid;
  AssetIdDataV1() = default;
  explicit AssetIdDataV1(const AssetId& id) : guid(id.guid.value_or("")) {}
  AssetId ToAssetId() const { return AssetId{guid}; }
  template <class V> void Visit(V& v) { v("guid", guid); }
};

// The team codec of capture points, and the editor's spawn point kind.
enum class MeoSpawnType { Normal = 0, Contested = 1 };

struct SpawnPointDataV1 {
  static const EnumEncoder<MeoSpawnType> SPAWN;
  std::string name;
  std::string type;
  PositionRotationDataV1 transform;
  MeoSpawnType GetSpawnType() const { return SPAWN.Decode(type); }
  template <class V> void Visit(V& v) { v("name", name); v("type", type); v("transform", transform); }
};

struct CapturePointDataV1 {
  static const EnumEncoder<SpawnPoint::Team> TEAM;
  PositionRotationDataV1 transform;
  std::string name;
  std::string shortName;
  std::string owner;
  float protectRange = 0, captureRange = 0, captureCeiling = 0, captureFloor = 0, captureRate = 0;
  std::vector<SpawnPointDataV1> spawnPoints;
  SpawnPoint::Team GetOwner() const { return TEAM.Decode(owner); }
  template <class V> void Visit(V& v) {
    v("transform", transform); v("name", name); v("shortName", shortName); v("owner", owner);
    v("protectRange", protectRange); v("captureRange", captureRange); v("captureCeiling", captureCeiling);
    v("captureFloor", captureFloor); v("captureRate", captureRate); v("spawnPoints", spawnPoints);
  }
};

struct NeighbourDataV1 {
  int32_t capturePointA = 0, capturePointB = 0;
  bool landConnection = false, waterConnection = false, oneWay = false;
  template <class V> void Visit(V& v) {
    v("capturePointA", capturePointA); v("capturePointB", capturePointB); v("landConnection", landConnection);
    v("waterConnection", waterConnection); v("oneWay", oneWay);
  }
};

struct MinimapCameraDataV1 {
  PositionDataV1 position;
  float fieldOfView = 0;
  bool IsValid() const { return fieldOfView > 0.0f; }
  // Moves the camera to a stored position that is not zero; then lifts a camera below 300 to
  // 399, sets the far clip plane to its height + 1, the near one 200 below it, and the field of view.
  void CopyTo(Camera& camera) const;
  template <class V> void Visit(V& v) { v("position", position); v("fieldOfView", fieldOfView); }
};

struct SceneryCameraDataV1 {
  PositionRotationDataV1 transform;
  bool IsValid() const { return !transform.IsZero(); }
  template <class V> void Visit(V& v) { v("transform", transform); }
};

struct WorldDataV1 {
  float waterLevel = 0;
  int32_t serializedVersion = 0;
  template <class V> void Visit(V& v) { v("waterLevel", waterLevel); v("serializedVersion", serializedVersion); }
};

struct TimeOfDayDataV1 {
  ColorDataV1 sunlight, moonlight;
  float sunlightPitch = 0, sunlightDirection = 0, moonlightPitch = 0, moonlightDirection = 0;
  ColorDataV1 daySkyLight, dayEquatorLight, dayGroundLight, dayFogLight;
  float dayFogDensity = 0;
  ColorDataV1 nightSkyLight, nightEquatorLight, nightGroundLight, nightFogLight;
  float nightFogDensity = 0;
  int32_t serializedVersion = 0;
  // Lights and night atmosphere always; the editor day and the light angles only from
  // serialized version 1 (before it, both fog densities become 0).
  void CopyTo(TimeOfDay& timeOfDay) const;
  template <class V> void Visit(V& v) {
    v("sunlight", sunlight); v("moonlight", moonlight); v("sunlightPitch", sunlightPitch);
    v("sunlightDirection", sunlightDirection); v("moonlightPitch", moonlightPitch);
    v("moonlightDirection", moonlightDirection); v("daySkyLight", daySkyLight); v("dayEquatorLight", dayEquatorLight);
    v("dayGroundLight", dayGroundLight); v("dayFogLight", dayFogLight); v("dayFogDensity", dayFogDensity);
    v("nightSkyLight", nightSkyLight); v("nightEquatorLight", nightEquatorLight);
    v("nightGroundLight", nightGroundLight); v("nightFogLight", nightFogLight); v("nightFogDensity", nightFogDensity);
    v("serializedVersion", serializedVersion);
  }
};

struct KeyValueDataV1 {
  std::string key, value;
  template <class V> void Visit(V& v) { v("key", key); v("value", value); }
};

struct PrefabObjectDataV1 {
  std::string name;
  AssetIdDataV1 prefab;
  TransformDataV1 transform;
  std::vector<KeyValueDataV1> properties;
  template <class V> void Visit(V& v) { v("name", name); v("prefab", prefab); v("transform", transform); v("properties", properties); }
  // Version-1 files stored the transform of a wrapper around the template: the instance takes
  // the template root's world rotation and local scale, goes under a pivot that gets the stored
  // transform, sits at the pivot's origin and returns under `parent`, keeping its world pose.
  void ConvertV1Transform(Transform& instance, const Transform& templateRoot, Transform* parent) const;
};

struct MaterialDataV1 {
  std::string guid, name;
  AssetIdDataV1 albedoTexture, normalTexture;
  template <class V> void Visit(V& v) { v("guid", guid); v("name", name); v("albedoTexture", albedoTexture); v("normalTexture", normalTexture); }
};

struct VehicleSpawnerDataV1 {
  static const EnumEncoder<VehicleSpawner::VehicleSpawnType> VEHICLE;
  static const EnumEncoder<VehicleSpawner::RespawnType> RESPAWN;
  std::string name;
  PositionRotationDataV1 transform;
  std::string vehicle, respawn;
  float spawnTime = 0, spawnHeight = 0;
  VehicleSpawner::VehicleSpawnType GetVehicleType() const { return VEHICLE.Decode(vehicle); }
  VehicleSpawner::RespawnType GetRespawnType() const { return RESPAWN.Decode(respawn); }
  // The game's spawner: name, pose raised by spawnHeight along world up, type, respawn, time.
  void CopyTo(VehicleSpawner& spawner) const;
  template <class V> void Visit(V& v) {
    v("name", name); v("transform", transform); v("vehicle", vehicle); v("respawn", respawn);
    v("spawnTime", spawnTime); v("spawnHeight", spawnHeight);
  }
};

struct TurretSpawnerDataV1 {
  static const EnumEncoder<TurretSpawner::TurretSpawnType> TURRET;
  std::string name;
  PositionRotationDataV1 transform;
  std::string turret;
  TurretSpawner::TurretSpawnType GetTurretType() const { return TURRET.Decode(turret); }
  void CopyTo(TurretSpawner& spawner) const;
  template <class V> void Visit(V& v) { v("name", name); v("transform", transform); v("turret", turret); }
};

struct AvoidanceBoxDataV1 {
  static const EnumEncoder<PathfindingBox::Type> TYPE;
  std::string name;
  TransformDataV1 transform;
  bool applyToAllTypes = false;
  std::string type;
  float penalty = 0;
  bool unwalkable = false;
  PathfindingBox::Type GetAvoidanceType() const { return TYPE.Decode(type); }
  // The game's box: its unsigned penalty is penalty x 100 truncated toward zero.
  static uint32_t GamePenalty(float penalty);
  // Object name, full transform, the flags and type, and the game penalty.
  void CopyTo(AvoidanceBox& box) const;
  template <class V> void Visit(V& v) {
    v("name", name); v("transform", transform); v("applyToAllTypes", applyToAllTypes); v("type", type);
    v("penalty", penalty); v("unwalkable", unwalkable);
  }
};

struct HeightmapDataV1 {
  int32_t resolution = 0;
  std::string data;
  // The resolution x resolution samples, x outermost. Checks the resolution (1..10000) before
  // decoding and inflates no more than the samples' bytes; extra bytes after them are ignored.
  // Throws MapDescriptorException::InvalidTerrainData with the heightmap's messages.
  std::vector<float> DecodeSamples() const;
  template <class V> void Visit(V& v) { v("resolution", resolution); v("data", data); }
};

struct AlphamapLayerDataV1 {
  std::string material;
  template <class V> void Visit(V& v) { v("material", material); }
};

struct AlphamapDataV1 {
  int32_t resolution = 0;
  std::vector<AlphamapLayerDataV1> layers;
  std::string data;
  // resolution x resolution weights per layer, layer outermost; checked like the heightmap.
  std::vector<float> DecodeWeights() const;
  template <class V> void Visit(V& v) { v("resolution", resolution); v("layers", layers); v("data", data); }
};

struct TerrainDataV1 {
  int32_t size = 0;
  float waterLevel = 0;
  AssetIdDataV1 biome;
  HeightmapDataV1 heightmap;
  AlphamapDataV1 alphamap;
  template <class V> void Visit(V& v) { v("size", size); v("waterLevel", waterLevel); v("biome", biome); v("heightmap", heightmap); v("alphamap", alphamap); }
};

struct AstarDataV1 {
  std::string data;
  static bool IsNullOrEmpty(const AstarDataV1* d) { return !d || d->data.empty(); }
  template <class V> void Visit(V& v) { v("data", data); }
};

struct CoverPointsDataV1 {
  std::string data;
  // The decoded cover-point bytes; an empty blob or a bad one raises InvalidCoverPoints.
  std::vector<uint8_t> ToBytes() const;
  template <class V> void Visit(V& v) { v("data", data); }
};

struct AtmosphereDataV1 {
  struct SkyParameters {
    float exposure = 0, thickness = 0, sunSize = 0;
    ColorDataV1 tint, ground;
    void CopyTo(Material& sky) const;
    template <class V> void Visit(V& v) { v("exposure", exposure); v("thickness", thickness); v("sunSize", sunSize); v("tint", tint); v("ground", ground); }
  };
  int32_t colorGradingPreset = 0;
  int32_t serializedVersion = 0;
  SkyParameters day, night;
  // From serialized version 1: the grading preset and the two skies (made the time of day's own
  // copies first); before it, the Default preset and the skies as they are.
  void CopyTo(LevelColorGrading& grading, TimeOfDay& timeOfDay) const;
  template <class V> void Visit(V& v) { v("colorGradingPreset", colorGradingPreset); v("serializedVersion", serializedVersion); v("day", day); v("night", night); }
};

}  // namespace descriptor_v1

struct MapDescriptorDataHeader {
  int32_t version = 0;
  std::string name;
  bool isAutosave = false;
  template <class V> void Visit(V& v) { v("version", version); v("name", name); v("isAutosave", isAutosave); }
};

struct MapDescriptorDataV1 : MapDescriptorDataHeader {
  static constexpr int32_t WRITTEN_VERSION = 3;
  std::vector<descriptor_v1::CapturePointDataV1> capturePoints;
  std::vector<descriptor_v1::NeighbourDataV1> neighbours;
  descriptor_v1::MinimapCameraDataV1 minimapCamera;
  descriptor_v1::SceneryCameraDataV1 sceneryCamera;
  descriptor_v1::WorldDataV1 worldData;
  descriptor_v1::TimeOfDayDataV1 timeOfDay;
  std::vector<descriptor_v1::PrefabObjectDataV1> prefabs;
  std::vector<descriptor_v1::MaterialDataV1> materials;
  std::vector<descriptor_v1::VehicleSpawnerDataV1> vehicleSpawners;
  std::vector<descriptor_v1::TurretSpawnerDataV1> turretSpawners;
  std::vector<descriptor_v1::AvoidanceBoxDataV1> avoidanceBoxes;
  descriptor_v1::TerrainDataV1 terrain;
  descriptor_v1::AstarDataV1 astarPath;
  descriptor_v1::CoverPointsDataV1 coverPoints;
  descriptor_v1::AtmosphereDataV1 atmosphereData;

  // Time of day and atmosphere apply only above version 2; version 1 converts placed objects.
  bool AppliesTimeOfDayAndAtmosphere() const { return version > 2; }

  template <class V> void Visit(V& v) {
    MapDescriptorDataHeader::Visit(v);
    v("capturePoints", capturePoints); v("neighbours", neighbours); v("minimapCamera", minimapCamera);
    v("sceneryCamera", sceneryCamera); v("worldData", worldData); v("timeOfDay", timeOfDay); v("prefabs", prefabs);
    v("materials", materials); v("vehicleSpawners", vehicleSpawners); v("turretSpawners", turretSpawners);
    v("avoidanceBoxes", avoidanceBoxes); v("terrain", terrain); v("astarPath", astarPath);
    v("coverPoints", coverPoints); v("atmosphereData", atmosphereData);
  }

  // The compact JSON text, starting with the UTF-8 byte-order mark.
  std::string ToJsonText() const;
};

// Readers of the document text (a byte-order mark is skipped). Both throw std::runtime_error
// naming the key when the text is not JSON, a value has the wrong kind or a limit is exceeded.
// ParseHeader returns false when the text yields nothing (empty, or the JSON null).
bool ParseMapDescriptorHeader(std::string_view text, MapDescriptorDataHeader& out);
bool ParseMapDescriptorBody(std::string_view text, MapDescriptorDataV1& out);

}  // namespace fp
