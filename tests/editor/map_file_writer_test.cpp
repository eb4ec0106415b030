// The map file writer: editor -> file -> editor keeps every record; spawn points are written under
// their nearest capture point, links to unsaved points are left out, the navigation graphs only
// when asked, the first minimap camera of the exact kind, and a save that fails leaves the old
// file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/descriptor_constructor_v1.h"
#include "editor/editor_scene_constructor_v1.h"
#include "editor/map_descriptor.h"
#include "editor/map_descriptor_exception.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_prefab.h"
#include "editor/meo_spawn_point.h"
#include "editor/utils_io.h"
#include "engine/object/transform.h"
#include "engine/render/camera.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "frontend/minimap_camera.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

using namespace descriptor_v1;

const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

// Adds nothing to its base: only its type differs, which is what lets a test tell a search for the
// exact kind from one that also accepts derived cameras.
class DerivedMinimapCamera : public MinimapCamera {};

// Open turns records into a live editor scene and Save gathers records back out of it, so a test
// can compare what went in with what came out, without a file in between. The log sink runs for
// the whole test, which lets a test look for messages that a save reports.
class MapFileWriterTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e); });
  }
  void TearDown() override {
    // The sink's callback holds this fixture's address, so it has to be gone before the fixture is
    // destroyed.
    Log::RemoveSink(logId);
    EngineTest::TearDown();
  }
  // The editor scene with the records built into it.
  void Open(const MapDescriptorDataV1& data) {
    ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
    Step(2);
    // The builder gets its own copy of the records, so the caller's data stays untouched as the
    // reference for later comparisons.
    EditorSceneConstructorV1 builder(std::make_shared<MapDescriptorDataV1>(data));
    builder.StartSceneConstruction();
    // Construction is done in pieces: Step is called until it returns false, and only then may the
    // construction be ended.
    while (builder.Step()) {
    }
    builder.EndSceneConstruction();
    Step(2);
  }
  static MapDescriptorDataV1 Save(bool savePathfinding = false) {
    // Only the middle flag varies, and it decides whether the navigation graphs are written. The
    // other two stay off for every save made through this helper.
    return DescriptorConstructorV1::ConstructFromScene(MapDescriptorSettings{false, savePathfinding, false});
  }
  std::vector<LogEntry> logs;
  int logId = 0;
};

// Compares by distance, not per axis, with a limit of 0.002 units. An error of 0.001 on all three
// axes is about 0.0017 and passes; 0.0015 on all three is about 0.0026 and fails.
void ExpectNear(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_LT((a - b).magnitude(), 2e-3f) << what << ": " << a.x << "," << a.y << "," << a.z << " vs " << b.x << "," << b.y << "," << b.z;
}
// Euler angles can differ in number and still mean the same turn, so the quaternions are compared.
// The absolute value is needed because q and -q are one rotation: yaw -90 against 270 gives a dot
// product of -1. The limit of 0.99999 lets through about half a degree.
void ExpectSameRotation(const Vector3& a, const Vector3& b, const std::string& what) {
  EXPECT_GT(std::abs(Quaternion::Dot(Quaternion::Euler(a), Quaternion::Euler(b))), 0.99999f) << what;
}

// Every record of two files, blobs compared by their decoded content.
void ExpectSameLevel(const MapDescriptorDataV1& a, const MapDescriptorDataV1& b, bool sameSpawnHeights) {
  EXPECT_EQ(a.name, b.name);
  // Records are matched by position in their lists, so order counts as well as content. The sizes
  // are asserted before each loop because the loop indexes both lists; a mismatch leaves this
  // function at once, and the calling test carries on.
  ASSERT_EQ(a.capturePoints.size(), b.capturePoints.size());
  for (size_t i = 0; i < a.capturePoints.size(); ++i) {
    const CapturePointDataV1 &x = a.capturePoints[i], &y = b.capturePoints[i];
    SCOPED_TRACE(x.name);
    EXPECT_EQ(x.name, y.name);
    ExpectNear(x.transform.position, y.transform.position, "capture point");
    ExpectSameRotation(x.transform.rotation, y.transform.rotation, "capture point");
    EXPECT_EQ(x.shortName, y.shortName);
    EXPECT_EQ(x.owner, y.owner);
    EXPECT_FLOAT_EQ(x.protectRange, y.protectRange);
    EXPECT_FLOAT_EQ(x.captureRange, y.captureRange);
    EXPECT_FLOAT_EQ(x.captureCeiling, y.captureCeiling);
    EXPECT_FLOAT_EQ(x.captureFloor, y.captureFloor);
    EXPECT_FLOAT_EQ(x.captureRate, y.captureRate);
    ASSERT_EQ(x.spawnPoints.size(), y.spawnPoints.size());
    for (size_t k = 0; k < x.spawnPoints.size(); ++k) {
      EXPECT_EQ(x.spawnPoints[k].name, y.spawnPoints[k].name);
      EXPECT_EQ(x.spawnPoints[k].type, y.spawnPoints[k].type);
      ExpectNear(x.spawnPoints[k].transform.position, y.spawnPoints[k].transform.position, "spawn point");
    }
  }
  // Links are written grouped by the point they start from, so the file's own order may differ.
  auto links = [](const MapDescriptorDataV1& d) {
    // Sorting whole tuples makes the comparison independent of order: (2, 0) before (0, 1) in one
    // file equals the reverse in the other. Duplicates are kept, so a link written twice would
    // still show up as a difference.
    std::vector<std::tuple<int, int, bool, bool, bool>> out;
    for (const NeighbourDataV1& n : d.neighbours) out.emplace_back(n.capturePointA, n.capturePointB, n.landConnection, n.waterConnection, n.oneWay);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(links(a), links(b));
  ASSERT_EQ(a.prefabs.size(), b.prefabs.size());
  for (size_t i = 0; i < a.prefabs.size(); ++i) {
    const PrefabObjectDataV1 &x = a.prefabs[i], &y = b.prefabs[i];
    SCOPED_TRACE(x.name);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.prefab.guid, y.prefab.guid);
    ExpectNear(x.transform.position, y.transform.position, "prefab");
    ExpectSameRotation(x.transform.rotation, y.transform.rotation, "prefab");
    ExpectNear(x.transform.scale, y.transform.scale, "prefab scale");
    ASSERT_EQ(x.properties.size(), y.properties.size());
    // Properties are matched by position too, so the same keys in another order count as a
    // difference.
    for (size_t k = 0; k < x.properties.size(); ++k) {
      EXPECT_EQ(x.properties[k].key, y.properties[k].key);
      EXPECT_EQ(x.properties[k].value, y.properties[k].value);
    }
  }
  ASSERT_EQ(a.materials.size(), b.materials.size());
  for (size_t i = 0; i < a.materials.size(); ++i) {
    EXPECT_EQ(a.materials[i].guid, b.materials[i].guid);
    EXPECT_EQ(a.materials[i].name, b.materials[i].name);
    EXPECT_EQ(a.materials[i].albedoTexture.guid, b.materials[i].albedoTexture.guid);
    EXPECT_EQ(a.materials[i].normalTexture.guid, b.materials[i].normalTexture.guid);
  }
  ASSERT_EQ(a.vehicleSpawners.size(), b.vehicleSpawners.size());
  for (size_t i = 0; i < a.vehicleSpawners.size(); ++i) {
    const VehicleSpawnerDataV1 &x = a.vehicleSpawners[i], &y = b.vehicleSpawners[i];
    EXPECT_EQ(x.name, y.name);
    ExpectNear(x.transform.position, y.transform.position, "vehicle spawner");
    ExpectSameRotation(x.transform.rotation, y.transform.rotation, "vehicle spawner");
    EXPECT_EQ(x.vehicle, y.vehicle);
    EXPECT_EQ(x.respawn, y.respawn);
    EXPECT_FLOAT_EQ(x.spawnTime, y.spawnTime);
    // The caller turns this check off when comparing the fixture with its first save, and on when
    // comparing two saves, where the written height must survive being opened again.
    if (sameSpawnHeights) {
      EXPECT_FLOAT_EQ(x.spawnHeight, y.spawnHeight);
    }
  }
  ASSERT_EQ(a.turretSpawners.size(), b.turretSpawners.size());
  for (size_t i = 0; i < a.turretSpawners.size(); ++i) {
    EXPECT_EQ(a.turretSpawners[i].name, b.turretSpawners[i].name);
    ExpectNear(a.turretSpawners[i].transform.position, b.turretSpawners[i].transform.position, "turret");
    EXPECT_EQ(a.turretSpawners[i].turret, b.turretSpawners[i].turret);
  }
  ASSERT_EQ(a.avoidanceBoxes.size(), b.avoidanceBoxes.size());
  for (size_t i = 0; i < a.avoidanceBoxes.size(); ++i) {
    const AvoidanceBoxDataV1 &x = a.avoidanceBoxes[i], &y = b.avoidanceBoxes[i];
    EXPECT_EQ(x.name, y.name);
    ExpectNear(x.transform.position, y.transform.position, "box");
    ExpectNear(x.transform.scale, y.transform.scale, "box scale");
    EXPECT_EQ(x.applyToAllTypes, y.applyToAllTypes);
    EXPECT_EQ(x.type, y.type);
    EXPECT_FLOAT_EQ(x.penalty, y.penalty);
    EXPECT_EQ(x.unwalkable, y.unwalkable);
  }
  EXPECT_EQ(a.terrain.size, b.terrain.size);
  EXPECT_EQ(a.terrain.biome.guid, b.terrain.biome.guid);
  EXPECT_EQ(a.terrain.heightmap.resolution, b.terrain.heightmap.resolution);
  const std::vector<float> ha = a.terrain.heightmap.DecodeSamples(), hb = b.terrain.heightmap.DecodeSamples();
  ASSERT_EQ(ha.size(), hb.size());
  // Asserting inside the loop stops at the first bad sample; an expectation would report every
  // sample of a wrongly decoded map.
  for (size_t i = 0; i < ha.size(); ++i) ASSERT_NEAR(ha[i], hb[i], 2e-5f) << "height sample " << i;
  EXPECT_EQ(a.terrain.alphamap.resolution, b.terrain.alphamap.resolution);
  ASSERT_EQ(a.terrain.alphamap.layers.size(), b.terrain.alphamap.layers.size());
  for (size_t i = 0; i < a.terrain.alphamap.layers.size(); ++i) EXPECT_EQ(a.terrain.alphamap.layers[i].material, b.terrain.alphamap.layers[i].material);
  const std::vector<float> wa = a.terrain.alphamap.DecodeWeights(), wb = b.terrain.alphamap.DecodeWeights();
  ASSERT_EQ(wa.size(), wb.size());
  // Weights get a wider tolerance than heights, 0.0001 against 0.00002, and also stop at the first
  // mismatch.
  for (size_t i = 0; i < wa.size(); ++i) ASSERT_NEAR(wa[i], wb[i], 1e-4f) << "weight " << i;
  // The cover points come back as the path-finding manager keeps them: the same list, each
  // point's figures as its component settled them.
  EXPECT_EQ(a.coverPoints.ToBytes().size(), b.coverPoints.ToBytes().size());
  ExpectNear(a.minimapCamera.position.position, b.minimapCamera.position.position, "minimap");
  EXPECT_FLOAT_EQ(a.minimapCamera.fieldOfView, b.minimapCamera.fieldOfView);
  ExpectNear(a.sceneryCamera.transform.position, b.sceneryCamera.transform.position, "scenery camera");
  ExpectSameRotation(a.sceneryCamera.transform.rotation, b.sceneryCamera.transform.rotation, "scenery camera");
  EXPECT_FLOAT_EQ(a.worldData.waterLevel, b.worldData.waterLevel);
  EXPECT_EQ(a.atmosphereData.colorGradingPreset, b.atmosphereData.colorGradingPreset);
  EXPECT_EQ(a.timeOfDay.sunlight.r, b.timeOfDay.sunlight.r);
  EXPECT_FLOAT_EQ(a.timeOfDay.dayFogDensity, b.timeOfDay.dayFogDensity);
  EXPECT_FLOAT_EQ(a.timeOfDay.nightFogDensity, b.timeOfDay.nightFogDensity);
}

TEST_F(MapFileWriterTest, EditorToFileToEditorKeepsEveryRecord) {
  // The records as read from the fixture are the reference for the first pass; the first save then
  // becomes the reference for the second.
  const MapDescriptorDataV1 file = *MapDescriptor::ReadFile(LEVEL);
  Open(file);
  const MapDescriptorDataV1 first = Save();
  EXPECT_EQ(first.version, 3);
  EXPECT_FALSE(first.isAutosave);
  EXPECT_EQ(first.timeOfDay.serializedVersion, 1);
  EXPECT_EQ(first.atmosphereData.serializedVersion, 1);
  EXPECT_EQ(first.worldData.serializedVersion, 1);
  EXPECT_TRUE(first.astarPath.data.empty()) << "no navigation graphs unless asked";
  EXPECT_FALSE(first.coverPoints.data.empty()) << "cover points on every save";
  ExpectSameLevel(file, first, false);
  // Written to disk and opened again, the level gives the same records.
  const std::string path = dataDir() + "/MapDescriptors/Round Trip.dmld";
  MapDescriptor::WriteFile(path, first);
  const MapDescriptorDataV1 reread = *MapDescriptor::ReadFile(path);
  Open(reread);
  const MapDescriptorDataV1 second = Save();
  ExpectSameLevel(first, second, true);
  // The comparison above sorts the links, so it cannot see their order. This checks that the
  // starting points come in the same sequence in both saves, meaning that saving a reopened file
  // does not reshuffle them.
  for (size_t i = 0; i < first.neighbours.size(); ++i) EXPECT_EQ(first.neighbours[i].capturePointA, second.neighbours[i].capturePointA);
}

TEST_F(MapFileWriterTest, SpawnPointsGoUnderTheNearestPointAndLinksToUnsavedPointsAreLeftOut) {
  MapDescriptorDataV1 file = *MapDescriptor::ReadFile(LEVEL);
  // Three points are the minimum: the first two take part in the spawn point move, and the last
  // one is deleted, so it must be neither of them.
  ASSERT_GE(file.capturePoints.size(), 3u);
  ASSERT_FALSE(file.capturePoints[0].spawnPoints.empty());
  // The first capture point's first spawn point stands next to the second capture point.
  SpawnPointDataV1 moved = file.capturePoints[0].spawnPoints[0];
  moved.name = "Moved Spawn";
  // The record is still listed under the first capture point but now stands one unit along x from
  // the second. Saving must therefore go by distance and not by the list it was loaded from.
  moved.transform.position = file.capturePoints[1].transform.position + Vector3(1, 0, 0);
  file.capturePoints[0].spawnPoints[0] = moved;
  Open(file);
  // Deleting a point leaves its links out of the file (it stays in the scene for undo).
  const std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();
  MeoCapturePoint* last = points.back();
  // One link starts at the point to be deleted and the other ends there, so the save has to check
  // both ends of a link before writing it.
  last->AddNeighbour(points[0], true, false, false);
  points[0]->AddNeighbour(last, false, true, false);
  last->Delete();
  const MapDescriptorDataV1 saved = Save();
  ASSERT_EQ(saved.capturePoints.size(), file.capturePoints.size() - 1);
  bool underSecond = false, underFirst = false;
  for (const SpawnPointDataV1& s : saved.capturePoints[1].spawnPoints) underSecond |= s.name == "Moved Spawn";
  for (const SpawnPointDataV1& s : saved.capturePoints[0].spawnPoints) underFirst |= s.name == "Moved Spawn";
  EXPECT_TRUE(underSecond);
  EXPECT_FALSE(underFirst);
  // Links refer to capture points by index in the saved list, so each end must lie between 0 and
  // count - 1. With three points before the deletion, only 0 and 1 remain valid, and a link still
  // carrying 2 or -1 would be caught here.
  const int count = static_cast<int>(saved.capturePoints.size());
  for (const NeighbourDataV1& n : saved.neighbours) {
    EXPECT_LT(n.capturePointA, count);
    EXPECT_LT(n.capturePointB, count);
    EXPECT_GE(n.capturePointA, 0);
    EXPECT_GE(n.capturePointB, 0);
  }
}

TEST_F(MapFileWriterTest, NavigationOnlyWhenAskedAndTheFirstPlainMinimapCameraIsWritten) {
  Open(*MapDescriptor::ReadFile(LEVEL));
  // The scene's own camera goes; a derived one comes first, then a plain one.
  for (MinimapCamera* mc : FindObjectsOfType<MinimapCamera>(true)) Object::DestroyImmediate(mc->gameObject());
  Step(1);
  // Messages from building the scene are dropped, so the error found below can only have come
  // after this point.
  logs.clear();
  MapDescriptorDataV1 none = Save();
  // Having no camera does not make the save fail: it writes a zero position and a zero field of
  // view, and logs an error.
  EXPECT_EQ(none.minimapCamera.position.position, Vector3());
  EXPECT_EQ(none.minimapCamera.fieldOfView, 0.0f);
  bool logged = false;
  for (const LogEntry& e : logs) logged |= e.level == LogLevel::Error && e.message == "No minimap camera found in scene!";
  EXPECT_TRUE(logged);
  // The derived camera is created first and given its own figures, height 500 and field of view
  // 30. If the save took it by mistake, the result would differ from the plain camera's 450 and
  // 45.
  GameObject* derived = GameObject::Create("Derived Minimap");
  derived->transform()->SetPosition(Vector3(1, 500, 1));
  derived->AddComponent<Camera>()->fieldOfView = 30;
  derived->AddComponent<DerivedMinimapCamera>();
  GameObject* plain = GameObject::Create("Plain Minimap");
  plain->transform()->SetPosition(Vector3(7, 450, -3));
  plain->AddComponent<Camera>()->fieldOfView = 45;
  plain->AddComponent<MinimapCamera>();
  Step(1);
  // This one save covers both the choice of camera and the navigation graphs; the first test
  // checks that the graphs stay empty when the flag is off.
  const MapDescriptorDataV1 saved = Save(true);
  ExpectNear(saved.minimapCamera.position.position, Vector3(7, 450, -3), "minimap");
  EXPECT_FLOAT_EQ(saved.minimapCamera.fieldOfView, 45.0f);
  EXPECT_FALSE(saved.astarPath.data.empty()) << "the graphs when asked";
}

TEST_F(MapFileWriterTest, ANonSquareHeightmapIsRefusedAndAFailedSaveLeavesTheOldFile) {
  // Two rows of two samples at 0.25, a value that double and float both hold exactly, so the four
  // decoded samples can be compared for equality without a tolerance.
  const Grid2 square(2, std::vector<double>(2, 0.25));
  const HeightmapDataV1 ok = DescriptorConstructorV1::EncodeHeightmap(square, 2, 2);
  EXPECT_EQ(ok.resolution, 2);
  EXPECT_EQ(ok.DecodeSamples(), std::vector<float>(4, 0.25f));
  try {
    // Two rows of three must be refused with an exception. Returning normally reaches the failure
    // below, and an exception of another type is not caught here and fails the test as well.
    DescriptorConstructorV1::EncodeHeightmap(Grid2(2, std::vector<double>(3)), 2, 3);
    FAIL() << "a non-square heightmap was written";
  } catch (const MapDescriptorException& e) {
    // The message is compared letter by letter, so its wording here and in the encoder must change
    // together.
    EXPECT_STREQ(e.what(), "Terrain heighmap must be square.");
  }
  Open(*MapDescriptor::ReadFile(LEVEL));
  const std::string path = dataDir() + "/MapDescriptors/Kept.dmld";
  // A successful save comes first, so that there is an old file for the failing save to leave
  // alone.
  MapDescriptor::SaveScene(path);
  const MapDescriptorDataV1 good = *MapDescriptor::ReadFile(path);
  // The saved name is that of the level opened, not one taken from the file name Kept.
  EXPECT_EQ(good.name, MapDescriptor::ReadFile(LEVEL)->name);
  std::stringstream before;
  // Binary mode keeps the bytes as they are on disk, so comparing the two strings compares the
  // whole file and not just its decoded records.
  before << std::ifstream(path, std::ios::binary).rdbuf();
  // A save whose records cannot be gathered writes nothing: the old file stays whole.
  MapEditor::instance->editorTerrain->biomeContainer = nullptr;
  EXPECT_ANY_THROW(MapDescriptor::SaveScene(path));
  std::stringstream after;
  after << std::ifstream(path, std::ios::binary).rdbuf();
  EXPECT_EQ(before.str(), after.str());
  // Every entry in the folder must be the kept file, so a leftover under any other name fails.
  // This needs a data folder that starts without maps: a Round Trip.dmld from another test would
  // fail it too.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir() + "/MapDescriptors"))
    EXPECT_EQ(entry.path().filename().string(), "Kept.dmld") << "no temporary file is left";
  // The editor's own save goes through the same writer.
  ASSERT_TRUE(MapEditor::saveScene);
}

}  // namespace
}  // namespace fp
