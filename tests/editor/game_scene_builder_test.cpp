// The game scene builder in the real play scene "MapEditor-GameScene" with the built-in content:
// the small test level built step by step (everything under the inactive `lateAwake` until the
// end), the progress reports, missing templates, spawn containers, neighbour links, baking, the
// version rules of time of day, and the refusal of a level whose teams cannot spawn.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/avoidance_box.h"
#include "ai/cover_point.h"
#include "ai/pathfinding_box.h"
#include "ai/pathfinding_manager.h"
#include "core/game_content.h"
#include "editor/asset_table.h"
#include "editor/biome_container.h"
#include "editor/game_scene_constructor_v1.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor_game_assistant.h"
#include "editor/scene_constructor.h"
#include "editor/utils_io.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/terrain.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "modes/capture_point.h"
#include "modes/spawn_point_neighbor_manager.h"
#include "modes/turret_spawner.h"
#include "modes/vehicle_spawner.h"
#include "support/engine_fixture.h"
#include "weapons/resupply_crate.h"
#include "world/time_of_day.h"
#include "world/water_level.h"

namespace fp {
namespace {

using namespace descriptor_v1;

// Runs GameSceneConstructorV1 over the small level one Step at a time and inspects the scene that
// results. The fixture loads the game content and the play scene, then finds the assistant, whose
// fields lead to the parts of the scene that the builder fills. A test takes a new descriptor from
// Level(), changes it in memory and hands it to Build(), which collects the progress reports.
// Tests that expect a refusal drive the builder themselves to catch its exception. Tests with
// several builds mostly reload the scene first and must then look the assistant up again.
const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

// Holds its own copy of what a step reported, so the list can be compared after the builder has
// moved on.
struct Report {
  std::string status;
  float progress;
};

class GameSceneBuilderTest : public test::EngineTest {
 protected:
  // The order matters: components are registered before the content is loaded, and the content
  // must be loaded before the scene can be built from it. The search for the assistant comes last,
  // when the scene exists.
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    // The list has a single entry, so index 0 is the play scene in each LoadScene(0) below. The
    // function runs on loading and builds the scene from the content.
    SceneManager::SetBuildList({{SceneConstructor::GAME_SCENE, [](Scene&) {
                                   // A fatal assertion leaves only the function it stands in, here
                                   // the lambda. If the scene cannot be built, SetUp carries on
                                   // and is stopped by the check on the assistant.
                                   ASSERT_TRUE(GameContent::BuildScene("scenes", SceneConstructor::GAME_SCENE));
                                 }}});
    SceneManager::LoadScene(0);
    Step(2);
    // The argument true makes the search include inactive objects.
    assistant = FindObjectOfType<MapEditorGameAssistant>(true);
    ASSERT_NE(assistant, nullptr);
  }

  // Reads the file anew on each call, so a test can change or damage its descriptor without
  // affecting another build.
  static std::shared_ptr<MapDescriptorDataV1> Level() {
    return std::make_shared<MapDescriptorDataV1>(*MapDescriptor::ReadFile(LEVEL));
  }

  // Runs the builder to its end as the driver does; the reports of every step.
  std::vector<Report> Build(std::shared_ptr<MapDescriptorDataV1> data) {
    builder = std::make_shared<GameSceneConstructorV1>(data);
    builder->StartSceneConstruction();
    std::vector<Report> reports;
    // The bound keeps a builder that does not finish from hanging the run. The small level needs
    // only 15 reports, far below 1000.
    for (int i = 0; i < 1000; ++i) {
      auto p = builder->Step();
      // An empty result means that construction is over; it carries no report.
      if (!p) break;
      // Checked after each step that reports something, including the one that says Done. The
      // objects may wake only after that, so that none of them runs in a half-built scene.
      EXPECT_FALSE(assistant->lateAwake->activeSelf()) << "woken during step " << i;
      reports.push_back({p->status, p->progress});
    }
    // An exception from Step leaves Build before this call and loses the reports, so the tests of
    // refused levels run their own loop.
    builder->EndSceneConstruction();
    return reports;
  }

  std::vector<std::string> Names(const std::vector<Report>& reports) {
    std::vector<std::string> out;
    for (const Report& r : reports) out.push_back(r.status);
    return out;
  }

  // The placed object records of n copies of one asset.
  static std::vector<PrefabObjectDataV1> Copies(const std::string& guid, int n) {
    // The records exist from the start and are filled in place. With n = 0 the result is an empty
    // list, which stands for a level without placed objects.
    std::vector<PrefabObjectDataV1> out(n);
    for (int i = 0; i < n; ++i) {
      out[i].name = "Copy " + std::to_string(i);
      out[i].prefab.guid = guid;
      // The copies stand in a row 3 apart, so no two share a position: copy 2 is at (6, 4, 60).
      out[i].transform.position = Vector3(static_cast<float>(i) * 3.0f, 4, 60);
      out[i].transform.scale = Vector3(1, 1, 1);
    }
    return out;
  }

  // Returns the GUID of the first asset with this path. A fatal assertion cannot be used in a
  // function that returns a value, so an unknown path records a failure and gives an empty text.
  static std::string Guid(const std::string& path) {
    for (const PrefabAsset& a : AssetTable::GetAllPrefabs())
      if (a.path == path) return *a.id.guid;
    ADD_FAILURE() << "no asset " << path;
    return {};
  }

  // Points into the loaded scene. After another LoadScene it must be looked up again before use.
  MapEditorGameAssistant* assistant = nullptr;
  // Kept after Build so that a test can still read the builder's descriptor and its instances by
  // template.
  std::shared_ptr<GameSceneConstructorV1> builder;
};

TEST_F(GameSceneBuilderTest, SmallLevelIsBuiltUnderLateAwakeAndWakesInOneFrame) {
  LogCapture log;
  const std::vector<Report> reports = Build(Level());
  // 40 placed objects: batches end at the objects 0, 10, 20 and 30.
  const std::vector<std::pair<std::string, float>> expected{
      {"Loading materials", 0.0f},    {"Loading terrain", 0.04f},  {"Loading prefabs", 0.05f},
      {"Loading prefabs", 0.05f},     {"Loading prefabs", 0.05f + 0.8f * 10 / 40},
      {"Loading prefabs", 0.05f + 0.8f * 20 / 40}, {"Loading prefabs", 0.05f + 0.8f * 30 / 40},
      {"Spawning vehicles", 0.85f},   {"Spawning turrets", 0.86f}, {"Avoiding boxes", 0.87f},
      {"Placing capture points", 0.88f}, {"Finding neighbours", 0.87f}, {"Loading covers", 0.89f},
      {"Loading pathfinding", 0.95f}, {"Done", 1.0f}};
  // The lengths must agree before the loop indexes both lists. A batch reports 0.05 + 0.8 * index
  // / count, so the one that ends at object 10 of 40 reports 0.25.
  ASSERT_EQ(reports.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(reports[i].status, expected[i].first) << i;
    EXPECT_NEAR(reports[i].progress, expected[i].second, 1e-5f) << i;
  }
  EXPECT_TRUE(log.Contains("Constructing game scene with 40 objects"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  // Build has returned, so lateAwake must now be active, while each check inside Build demanded
  // that it was not.
  GameObject* late = assistant->lateAwake.get();
  EXPECT_TRUE(late->activeSelf());
  // Capture points in file order with the file's values and their new spawn containers.
  std::vector<CapturePoint*> points = late->GetComponentsInChildren<CapturePoint>(true);
  // The checks below index this list up to 4, so a wrong count has to stop the test here.
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(points[0]->gameObject()->name(), "Blue Base");
  EXPECT_EQ(points[0]->shortName, "BLUE");
  EXPECT_EQ(points[0]->defaultOwner, SpawnPoint::Team::Blue);
  EXPECT_EQ(points[4]->defaultOwner, SpawnPoint::Team::Red);
  EXPECT_EQ(points[1]->defaultOwner, SpawnPoint::Team::Neutral);
  EXPECT_FLOAT_EQ(points[0]->captureRange, 14.0f);
  EXPECT_FLOAT_EQ(points[0]->protectRange, 24.0f);
  ASSERT_TRUE(points[0]->spawnpointContainer);
  EXPECT_EQ(points[0]->spawnpointContainer->gameObject()->name(), "Spawn Container");
  EXPECT_EQ(points[0]->spawnpointContainer->childCount(), 8);
  EXPECT_EQ(points[0]->contestedSpawnpointContainer->gameObject()->name(), "Contested Spawn Container");
  EXPECT_EQ(points[0]->contestedSpawnpointContainer->childCount(), 3);
  // The container must be a direct child of its capture point, not just referenced by it.
  EXPECT_EQ(points[0]->transform()->Find("Spawn Container")->parent(), points[0]->transform());
  // Links between them, in file order.
  const auto& links = assistant->neighbourManager->neighbors;
  ASSERT_EQ(links.size(), 7u);
  // The file stores a link as two indices; the manager holds the capture points of the scene
  // themselves, so the comparison is by pointer.
  EXPECT_EQ(links[0].a.get(), points[0]);
  EXPECT_EQ(links[0].b.get(), points[1]);
  EXPECT_EQ(links[6].b.get(), points[4]);
  // Spawners: the game's spawner is raised by the stored spawnHeight.
  std::vector<VehicleSpawner*> vehicles = late->GetComponentsInChildren<VehicleSpawner>(true);
  ASSERT_EQ(vehicles.size(), 4u);
  // Read from the builder's descriptor, where record 0 belongs to the first spawner in the
  // hierarchy. The check below adds 0.8 to the stored height.
  const auto& jeep = builder->descriptorData().vehicleSpawners[0];
  EXPECT_EQ(vehicles[0]->gameObject()->name(), "Blue jeep");
  EXPECT_NEAR(vehicles[0]->transform()->position().y, jeep.transform.position.y + 0.8f, 1e-4f);
  EXPECT_EQ(vehicles[2]->typeToSpawn, VehicleSpawner::VehicleSpawnType::Quad);
  EXPECT_EQ(late->GetComponentsInChildren<TurretSpawner>(true).size(), 2u);
  std::vector<AvoidanceBox*> boxes = late->GetComponentsInChildren<AvoidanceBox>(true);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->penalty, 50u);
  // Placed objects, named by their records, under lateAwake.
  ASSERT_NE(late->transform()->Find("House 3"), nullptr);
  ASSERT_NE(late->transform()->Find("Road 12"), nullptr);
  // The 40 placed objects come from only six templates; this map groups them by template.
  EXPECT_EQ(builder->instancesByTemplate().size(), 6u);
  // A resupply crate beside each capture point's flag, reaching over the flag: a few soldiers who
  // have fired their last rounds find ammunition where their orders take them.
  std::vector<ResupplyCrate*> crates = late->GetComponentsInChildren<ResupplyCrate>(true);
  ASSERT_EQ(crates.size(), 5u);
  for (size_t i = 0; i < crates.size(); ++i) {
    EXPECT_FLOAT_EQ(crates[i]->range, 12.0f);
    // Pairing by index relies on crates and capture points being listed in the same order.
    const Vector3 flag = points[i]->transform()->position();
    // The limit of 4 is well inside the crate's range of 12, so a soldier who stands at the flag
    // is within reach of it.
    EXPECT_LT(Vector3::Distance(crates[i]->transform()->position(), flag), 4.0f) << i;
  }
  // Cover points under the path-finding manager.
  EXPECT_EQ(assistant->pathfindingManager->GetComponentsInChildren<CoverPoint>(true).size(), 8u);
  // The terrain: 512 m centred on the origin, 513 + 1 samples per edge, 60 m high; the water at 0.
  Terrain* terrain = assistant->biomeContainer->GetTerrain();
  ASSERT_NE(terrain, nullptr);
  EXPECT_EQ(terrain->terrainData->heightmapResolution(), 514);
  EXPECT_EQ(terrain->terrainData->size, Vector3(512, 60, 512));
  // The terrain's position is its corner, not its middle, so centring 512 metres on the origin
  // puts it at -256 in x and z.
  EXPECT_EQ(terrain->transform()->position(), Vector3(-256, 0, -256));
  TerrainCollider* collider = assistant->biomeContainer->GetTerrainCollider();
  ASSERT_NE(collider, nullptr);
  // Compares the ground at x = -120, z = 0 with the height of the Blue Base. Swapped axes or a
  // wrong height scale in the decoded heightmap would show up here.
  EXPECT_NEAR(collider->SampleHeight(Vector3(-120, 0, 0)), points[0]->transform()->position().y, 0.15f);
  EXPECT_EQ(terrain->terrainData->alphamapLayers(), 3);
  ASSERT_NE(WaterLevel::instance.get(), nullptr);
  EXPECT_FLOAT_EQ(WaterLevel::GetHeight(), 0.0f);
  // Navigation volumes fitted to the play area (all within the terrain).
  const PathfindingBox* infantry = assistant->pathfindingBoxes[0].get();
  // The width has to exceed 268, so the volume covers the play area with a margin, and may not be
  // larger than the terrain.
  EXPECT_GT(infantry->transform()->localScale().x, 240.0f + 2 * 14.0f);
  EXPECT_LE(infantry->transform()->localScale().x, 512.0f);
  // Version 3: the stored sun colour is applied.
  EXPECT_NEAR(assistant->timeOfDay->GetSunlight()->color.b, 0.85f, 1e-5f);
}

TEST_F(GameSceneBuilderTest, PlacedObjectBatchesReportTenObjectsPerStep) {
  struct Case {
    const char* name;
    int count;
    std::vector<float> reports;  // after "Loading prefabs" 0.05 of the terrain step
  };
  // With 25 objects the batches end at 0, 10 and 20: 0.05, then 0.05 + 0.8 * 10 / 25 = 0.37, then
  // 0.69. A single object still makes one batch, while an empty list makes none and goes straight
  // on to the vehicles.
  const Case cases[] = {{"none", 0, {}}, {"25", 25, {0.05f, 0.37f, 0.69f}}, {"one", 1, {0.05f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a newly loaded scene, so objects of the previous build cannot be
    // counted again.
    SceneManager::LoadScene(0);
    Step(2);
    assistant = FindObjectOfType<MapEditorGameAssistant>(true);
    auto data = Level();
    data->prefabs = Copies(Guid("Props/Crates/Crate"), c.count);
    const std::vector<Report> reports = Build(data);
    std::vector<float> batches;
    // Skips the materials, the terrain and the first "Loading prefabs", which is reported even
    // when there is nothing to place.
    size_t i = 3;
    for (; i < reports.size() && reports[i].status == "Loading prefabs"; ++i) batches.push_back(reports[i].progress);
    ASSERT_EQ(batches.size(), c.reports.size());
    for (size_t k = 0; k < batches.size(); ++k) EXPECT_NEAR(batches[k], c.reports[k], 1e-5f);
    // The loop also ends when the reports run out, so the index is checked before it is used.
    ASSERT_LT(i, reports.size());
    EXPECT_EQ(reports[i].status, "Spawning vehicles");
    EXPECT_FLOAT_EQ(reports[i].progress, 0.85f);
  }
}

TEST_F(GameSceneBuilderTest, MissingTemplateIsLoggedAndLeftOut) {
  auto data = Level();
  data->prefabs = Copies(Guid("Props/Crates/Crate"), 3);
  // The right length and form for a GUID, but no asset has it. It sits in the middle record, so
  // the checks below show that the build continues past it.
  data->prefabs[1].prefab.guid = "0123456789abcdef0123456789abcdef";
  data->prefabs[1].name = "Ghost";
  LogCapture log;
  Build(data);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Prefab is missing: 0123456789abcdef0123456789abcdef"));
  Transform* late = assistant->lateAwake->transform();
  EXPECT_NE(late->Find("Copy 0"), nullptr);
  EXPECT_EQ(late->Find("Ghost"), nullptr);
  EXPECT_NE(late->Find("Copy 2"), nullptr);
}

TEST_F(GameSceneBuilderTest, ReplacedGuidStillFindsItsTemplate) {
  // The replacement table maps the retired crate's GUID to the current crate.
  const AssetTableInstance& table = AssetTable::GetInstance();
  // Looks for an entry that has the crate's path but a GUID other than the one Guid() returns;
  // that is the retired one.
  std::string oldGuid;
  for (const PrefabAsset& a : table.prefabs())
    if (a.path == std::optional<std::string>("Props/Crates/Crate") && *a.id.guid != Guid("Props/Crates/Crate")) oldGuid = *a.id.guid;
  ASSERT_FALSE(oldGuid.empty());
  const PrefabAsset crate = AssetTable::GetPrefab(AssetId{oldGuid});
  ASSERT_NE(crate.gameObject, nullptr);
  EXPECT_EQ(crate.gameObject->name(), "Prop Crate");
  // The result pairs the current crate's object with the GUID that was asked for, so a caller sees
  // the old id and not its replacement.
  EXPECT_EQ(*crate.id.guid, oldGuid);
}

TEST_F(GameSceneBuilderTest, EmptyContestedContainerIsRemoved) {
  auto data = Level();
  auto& west = data->capturePoints[1];
  // Only the contested records go; the four others stay and must still fill the normal container.
  std::erase_if(west.spawnPoints, [](const SpawnPointDataV1& s) { return s.type == "Contested"; });
  Build(data);
  CapturePoint* point = assistant->lateAwake->GetComponentsInChildren<CapturePoint>(true)[1];
  EXPECT_FALSE(point->contestedSpawnpointContainer);
  // The reference being empty is not enough: the object itself must be gone from the capture point
  // as well.
  EXPECT_EQ(point->transform()->Find("Contested Spawn Container"), nullptr);
  ASSERT_TRUE(point->spawnpointContainer);
  EXPECT_EQ(point->spawnpointContainer->childCount(), 4);
}

TEST_F(GameSceneBuilderTest, LinkBeyondTheCapturePointsIsDropped) {
  auto data = Level();
  // Three capture points: the two bases and the crossroads.
  data->capturePoints = {data->capturePoints[0], data->capturePoints[2], data->capturePoints[4]};
  // Only two links are kept, and both are overwritten below, because the stored indices were made
  // for five capture points.
  data->neighbours.resize(2);
  data->neighbours[0].capturePointA = 0;
  // Valid indices are now 0 to 2, so 7 has no capture point and the link cannot be made.
  data->neighbours[0].capturePointB = 7;
  data->neighbours[1].capturePointA = 1;
  data->neighbours[1].capturePointB = 2;
  LogCapture log;
  Build(data);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Dropped connection between CapturePoint 0 and 7. Only 3 capture points are known."));
  ASSERT_EQ(assistant->neighbourManager->neighbors.size(), 1u);
  // The dropped link comes first, yet the second one is still made. Indices count in the shortened
  // list: 1 is the Crossroads, which was number 2 in the file.
  EXPECT_EQ(assistant->neighbourManager->neighbors[0].a->gameObject()->name(), "Crossroads");
}

TEST_F(GameSceneBuilderTest, RepeatedTemplatesAreBakedAboveFiveCopies) {
  struct Case {
    const char* name;
    const char* path;
    int copies;
    // A template is baked when it has more than five copies, as with six crates, or when it is
    // placed just once, as with the house. Two houses and five crates stay as they are. The tag on
    // the rock overrules the count, so six rocks are not baked.
    bool baked;
  };
  // Every prop template has child parts; the rock is tagged "Ingame Editor Dont Bake".
  const Case cases[] = {{"six crates", "Props/Crates/Crate", 6, true},
                        {"five crates", "Props/Crates/Crate", 5, false},
                        {"one house", "Props/Buildings/House", 1, true},
                        {"two houses", "Props/Buildings/House", 2, false},
                        {"six rocks", "Props/Nature/Rock", 6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneManager::LoadScene(0);
    Step(2);
    assistant = FindObjectOfType<MapEditorGameAssistant>(true);
    auto data = Level();
    data->prefabs = Copies(Guid(c.path), c.copies);
    LogCapture log;
    Build(data);
    EXPECT_TRUE(log.Contains("Baking meshes"));
    // The number counts templates and not copies: six baked crates are logged as 1.
    EXPECT_TRUE(log.Contains(std::string("Baked ") + (c.baked ? "1" : "0") + " prefab instances"));
    // The object named Baker may exist only while the build runs.
    EXPECT_EQ(GameObject::Find("Baker"), nullptr);
    Transform* copy = assistant->lateAwake->transform()->Find("Copy 0");
    ASSERT_NE(copy, nullptr);
    bool anyOn = false;
    // Baked copies stay in the scene, but with every renderer off, since the combined mesh draws
    // them. A single renderer left on would draw its part twice.
    for (Renderer* r : copy->gameObject()->GetComponentsInChildren<Renderer>(true)) anyOn |= r->enabled();
    EXPECT_EQ(anyOn, !c.baked);
    // The combined mesh is a direct child of lateAwake whose name starts with "Baked ".
    bool combined = false;
    for (Transform* t : assistant->lateAwake->transform()->children())
      combined |= t->gameObject()->name().rfind("Baked ", 0) == 0;
    EXPECT_EQ(combined, c.baked);
  }
}

TEST_F(GameSceneBuilderTest, StoredTimeOfDayAppliesFromVersionThree) {
  for (int version : {2, 3}) {
    SCOPED_TRACE(version);
    SceneManager::LoadScene(0);
    Step(2);
    assistant = FindObjectOfType<MapEditorGameAssistant>(true);
    // Taken from the newly loaded scene before the build, as the colour that version 2 must leave
    // alone.
    const Color before = assistant->timeOfDay->GetSunlight()->color;
    auto data = Level();
    data->version = version;
    // Stored for both versions, so the version number alone decides whether the colour is used.
    data->timeOfDay.sunlight = ColorDataV1(Color(0.1f, 0.2f, 0.3f, 1));
    Build(data);
    const Color after = assistant->timeOfDay->GetSunlight()->color;
    if (version == 2)
      EXPECT_EQ(after, before);
    else
      EXPECT_EQ(after, Color(0.1f, 0.2f, 0.3f, 1));
  }
}

TEST_F(GameSceneBuilderTest, TeamWithoutSpawnPointsEndsTheBuild) {
  auto data = Level();
  data->capturePoints[4].spawnPoints.clear();  // the red base
  // Not built through Build(), because the exception has to be caught here and no finishing call
  // may follow it.
  auto b = std::make_shared<GameSceneConstructorV1>(data);
  b->StartSceneConstruction();
  std::string fault;
  try {
    // Runs until the builder throws or reports its end. If it ends normally, fault stays empty and
    // the check below fails.
    while (b->Step()) {
    }
  } catch (const std::exception& e) {
    fault = e.what();
  }
  // Compares the beginning of the message only, so whatever follows the team's name may change.
  EXPECT_EQ(fault.rfind("The map has no spawn points for the red team", 0), 0u) << fault;
}

TEST_F(GameSceneBuilderTest, BrokenTerrainAndNavigationBlobsEndTheBuild) {
  struct Case {
    const char* name;
    // Changes one thing in an otherwise valid level, so the expected fault can be traced to that
    // single change.
    std::function<void(MapDescriptorDataV1&)> damage;
    // The start of the expected message; more text may follow it.
    const char* fault;
  };
  const Case cases[] = {
      {"unknown biome", [](MapDescriptorDataV1& d) { d.terrain.biome.guid = "nope"; }, "Please supply a biome."},
      {"heightmap too large", [](MapDescriptorDataV1& d) { d.terrain.heightmap.resolution = 10001; },
       "Invalid terrain heightmap size: must be larger than zero and less than 10k."},
      {"heightmap of no size", [](MapDescriptorDataV1& d) { d.terrain.heightmap.resolution = 0; },
       "Invalid terrain heightmap size: must be larger than zero and less than 10k."},
      {"heightmap blob too short",
       [](MapDescriptorDataV1& d) {
         // Four bytes per sample, so 12 bytes hold three samples, while the level's stated
         // resolution needs 513 * 513.
         const std::vector<uint8_t> few(12, 0);  // three samples of 513 x 513
         d.terrain.heightmap.data = UtilsIO::Base64Encode(few);
       },
       "Unable to decode terrain heightmap. Invalid compression or Base64 encoding."},
      // 4100 samples a side is a readable grid, but the terrain keeps its standard 1025 (4100 is
      // out of the sane range), so the grid does not fit it.
      {"heightmap larger than the terrain",
       [](MapDescriptorDataV1& d) {
         // Four bytes for each of 4100 * 4100 samples, about 67 million bytes. The blob agrees
         // with the resolution set below, so decoding succeeds and the comparison with the terrain
         // is what fails.
         const std::vector<uint8_t> zeros(size_t(4100) * 4100 * 4, 0);
         d.terrain.heightmap.resolution = 4100;
         d.terrain.heightmap.data = UtilsIO::Base64Encode(zeros);
       },
       "Heightmap size does not match size of terrain."},
      {"alphamap of another size", [](MapDescriptorDataV1& d) { d.terrain.alphamap.resolution = 5000; },
       "Invalid terrain alphamap resolution: must be equal to 5000. Scene not configured correctly."},
      {"no cover points", [](MapDescriptorDataV1& d) { d.coverPoints.data.clear(); },
       "Unable to decompress or deserialize cover points from descriptor."},
      {"bad navigation graphs", [](MapDescriptorDataV1& d) { d.astarPath.data = "AAAA"; },
       "Unable to decompress or deserialize AstarPath data from descriptor."},
  };
  // Only the descriptor is new in each case. The scene is not reloaded, which does not matter here
  // because just the message is examined.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto data = Level();
    c.damage(*data);
    auto b = std::make_shared<GameSceneConstructorV1>(data);
    b->StartSceneConstruction();
    std::string fault;
    try {
      while (b->Step()) {
      }
    } catch (const std::exception& e) {
      fault = e.what();
    }
    // An empty fault cannot begin with the expected text, so a damaged level that builds to the
    // end fails this check too.
    EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
  }
}

}  // namespace
}  // namespace fp
