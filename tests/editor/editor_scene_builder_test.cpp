// The editor scene builder: a map file opened with -editmap becomes editor objects in the editor
// scene (drawn offscreen); an autosave leaves no file path; placed objects report their progress
// in batches of ten; a template the asset table lacks becomes the placeholder; a neighbour record
// out of range is dropped with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "editor/editor_scene_constructor_v1.h"
#include "editor/map_descriptor.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/meo_avoidance_box.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_prefab.h"
#include "editor/meo_scenery_camera.h"
#include "editor/meo_spawn_point.h"
#include "editor/meo_turret_spawner.h"
#include "editor/meo_vehicle_spawner.h"
#include "engine/object/transform.h"
#include "engine/render/render.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// FP_EDITOR_FIXTURES is a macro that must expand to a string, the folder of the test maps, so the
// build has to define it.
const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

// Counts what would be saved, so deleted objects and previews are left out.
template <class T>
size_t Count() {
  return MapEditorObject::FindObjectsToSave<T>().size();
}

class EditorSceneBuilderTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e); });
  }
  void TearDown() override {
    Log::RemoveSink(logId);
    EngineTest::TearDown();
  }
  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
  // Runs the builder over the records inside the loaded editor scene, collecting its reports.
  std::vector<SceneConstructionProgress> Build(std::shared_ptr<const MapDescriptorDataV1> data) {
    // The builder takes over the shared records. The order is fixed: start, then Step until it
    // returns nothing, then end; the frame after that lets the new objects settle before the tests
    // look at them.
    EditorSceneConstructorV1 builder(std::move(data));
    builder.StartSceneConstruction();
    std::vector<SceneConstructionProgress> reports;
    while (std::optional<SceneConstructionProgress> p = builder.Step()) reports.push_back(*p);
    builder.EndSceneConstruction();
    Step(1);
    return reports;
  }
  std::vector<LogEntry> logs;
  int logId = 0;
};

TEST_F(EditorSceneBuilderTest, PlacedObjectsReportInBatchesAndAnAutosaveLeavesNoPath) {
  ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
  Step(2);
  // A copy of the file's records, which the test can change before handing them to the builder as
  // const.
  auto data = std::make_shared<MapDescriptorDataV1>(*MapDescriptor::ReadFile(LEVEL));
  ASSERT_GE(data->prefabs.size(), 25u);
  // 25 objects make two full batches of ten and a rest of five, which fixes the progress values
  // expected below.
  data->prefabs.resize(25);
  data->prefabs[3].prefab.guid = "00000000-0000-0000-0000-00000000dead";
  data->isAutosave = true;
  data->neighbours.push_back({-1, 2, true, false, false});
  // A path is set beforehand, so that finding it empty afterwards proves that the builder cleared
  // it.
  MapEditor::descriptorFilePath = "/somewhere/Autosave #2.dmld";
  const std::vector<SceneConstructionProgress> reports = Build(data);
  EXPECT_TRUE(MapEditor::descriptorFilePath.empty());
  std::vector<std::pair<std::string, float>> got;
  for (const auto& r : reports) got.emplace_back(r.status, r.progress);
  // The placed objects share the span from 0.05 to 0.85. After the stage's own report, one follows
  // at object 0, 10 and 20: 0.05 + 0.8 * 10 / 25 = 0.37 and 0.05 + 0.8 * 20 / 25 = 0.69.
  const std::vector<std::pair<std::string, float>> want = {
      {"Loading materials", 0.0f},  {"Loading terrain", 0.04f},   {"Loading prefabs", 0.05f},       {"Loading prefabs", 0.05f},
      {"Loading prefabs", 0.37f},   {"Loading prefabs", 0.69f},   {"Spawning vehicles", 0.85f},     {"Spawning turrets", 0.86f},
      {"Avoiding boxes", 0.87f},    {"Placing capture points", 0.88f}, {"Finding neighbours", 0.87f}, {"Loading covers", 0.89f},
      {"Done", 1.0f}};
  // The sizes must agree before the loop, which indexes both lists.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].first, want[i].first) << i;
    EXPECT_NEAR(got[i].second, want[i].second, 1e-5f) << i;
  }
  EXPECT_EQ(Count<MeoPrefab>(), 25u);
  const std::vector<MeoPrefab*> prefabs = MapEditorObject::FindObjectsToSave<MeoPrefab>();
  const MeoPrefab* missing = nullptr;
  for (const MeoPrefab* p : prefabs)
    if (p->GetAssetId() == "00000000-0000-0000-0000-00000000dead") missing = p;
  ASSERT_NE(missing, nullptr) << "a template the asset table lacks is still placed";
  // The name comes from the map record, even though the look is the placeholder's.
  EXPECT_EQ(missing->gameObject()->name(), data->prefabs[3].name);
  ASSERT_NE(missing->GetPrefabRenderer()->rendering(), nullptr);
  EXPECT_NE(missing->GetPrefabRenderer()->rendering()->transform()->Find("Box"), nullptr) << "the placeholder's look";
  bool warned = false;
  // The whole message is compared, including the number of capture points in this file, so a
  // change of wording in the builder must be repeated here.
  for (const LogEntry& e : logs)
    warned |= e.level == LogLevel::Warning &&
              e.message == "Dropped connection between CapturePoint -1 and 2. Only " + std::to_string(data->capturePoints.size()) +
                               " capture points are known.";
  EXPECT_TRUE(warned);
  // The parent of the editor objects must be active when the build is over; the window test below
  // waits for the same sign.
  EXPECT_TRUE(MapEditorAssistant::instance->lateAwake->activeSelf());
}

constexpr int W = 640, H = 360;

class EditorSceneWindowTest : public EditorSceneBuilderTest {
 protected:
  void SetUp() override {
    // Calls the engine fixture directly and repeats the content steps itself, because the graphics
    // device has to be open before the content is loaded. No log sink is added here.
    test::EngineTest::SetUp();
    if (!GraphicsDevice::OpenOffscreen(W, H)) FP_SKIP_OR_FAIL("no offscreen OpenGL 3.3 context: " << GraphicsDevice::lastError());
    // Screen and canvas get the size of the offscreen device, so that layout and the pixels read
    // back agree.
    Screen::SetResolution(W, H, false);
    Canvas::SetScreenSize({static_cast<float>(W), static_cast<float>(H)});
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
  }
  void TearDown() override {
    // Initialises once more without -editmap, so the map argument of this test does not carry over
    // into later ones.
    Application::Init({"flagpoint", "--data-dir", dataDir()});
    GraphicsDevice::Close();
    EditorSceneBuilderTest::TearDown();
  }
};

TEST_F(EditorSceneWindowTest, EditMapOpensTheLevelAsEditorObjects) {
  const std::string level = std::filesystem::absolute(LEVEL).lexically_normal().string();
  // Named relative to the working folder, as a player types it: opened there, not in the level folder.
  const std::string typed = std::filesystem::relative(level).string();
  // The option and its path form one argument with a space between them. An empty result means
  // that Init reported no error.
  ASSERT_EQ(Application::Init({"/usr/bin/flagpoint", "-editmap " + typed, "--data-dir", dataDir()}), "");
  const MapDescriptorDataV1 file = *MapDescriptor::ReadFile(level);
  SceneManager::LoadScene(0);
  // At 1/60 second a frame, 1500 frames allow 25 seconds of game time for loading. The instance is
  // tested before its members because it does not exist until the editor scene is up. If time runs
  // out, the loop simply ends and the checks below fail.
  for (int i = 0; i < 1500; ++i) {
    Engine::RunFrames(1, 1.0f / 60.0f);
    if (Active() == "MapEditor" && MapEditorAssistant::instance && MapEditorAssistant::instance->lateAwake &&
        MapEditorAssistant::instance->lateAwake->activeSelf() && Count<MeoCapturePoint>() > 0)
      break;
  }
  ASSERT_EQ(Active(), "MapEditor");
  // The path was typed relative but must be stored absolute and normalised.
  EXPECT_EQ(MapEditor::descriptorFilePath, level);
  ASSERT_NE(MapEditor::instance.get(), nullptr);
  EXPECT_EQ(MapEditor::instance->mapDisplayName, file.name);
  EXPECT_EQ(Count<MeoPrefab>(), file.prefabs.size());
  EXPECT_EQ(Count<MeoVehicleSpawner>(), file.vehicleSpawners.size());
  EXPECT_EQ(Count<MeoTurretSpawner>(), file.turretSpawners.size());
  EXPECT_EQ(Count<MeoAvoidanceBox>(), file.avoidanceBoxes.size());
  ASSERT_EQ(Count<MeoCapturePoint>(), file.capturePoints.size());
  // The file nests spawn points in their capture points, while the editor has them as separate
  // objects, so the nested lists are added up.
  size_t spawns = 0;
  for (const auto& c : file.capturePoints) spawns += c.spawnPoints.size();
  EXPECT_EQ(Count<MeoSpawnPoint>(), spawns);
  ASSERT_EQ(Count<MeoSceneryCamera>(), 1u);
  EXPECT_LT((MapEditorObject::FindObjectsToSave<MeoSceneryCamera>()[0]->transform()->position() -
             file.sceneryCamera.transform.position).magnitude(), 1e-3f);
  // A link is held by its starting point alone, so the sum over all points must equal the number
  // of records, with none dropped or doubled.
  size_t links = 0;
  const std::vector<MeoCapturePoint*> points = MapEditorObject::FindObjectsToSave<MeoCapturePoint>();
  for (const MeoCapturePoint* p : points) links += p->GetNeighbours().size();
  EXPECT_EQ(links, file.neighbours.size());
  // The first capture point stands where the file puts it, with its values.
  const auto& first = file.capturePoints[0];
  // Objects need not come back in file order, so the point is found by name. If several shared it,
  // the last one would be compared.
  const MeoCapturePoint* match = nullptr;
  for (const MeoCapturePoint* p : points)
    if (p->gameObject()->name() == first.name) match = p;
  ASSERT_NE(match, nullptr);
  EXPECT_LT((match->transform()->position() - first.transform.position).magnitude(), 1e-3f);
  EXPECT_EQ(match->shortName, first.shortName);
  EXPECT_EQ(match->owner, first.GetOwner());
  EXPECT_FLOAT_EQ(match->protectRange, first.protectRange);
  Engine::RunFrames(5, 1.0f / 60.0f);
  int w = 0, h = 0;
  // One element is returned per pixel: 640 * 360 = 230400.
  EXPECT_EQ(ScreenCapture::ReadScreen(w, h).size(), static_cast<size_t>(W * H));
}

}  // namespace
}  // namespace fp
