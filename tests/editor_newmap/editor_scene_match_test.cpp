// The editor scene is no match: a level opened with -editmap is built into the editor and no game
// mode starts there. Editor objects of a template with colliders carry the copy of those colliders
// that the level's navigation scan sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "actors/actor.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "editor/map_editor.h"
#include "editor/map_editor_assistant.h"
#include "editor/meo_capture_point.h"
#include "editor/meo_prefab.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/runtime/application.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// The fixture starts the engine with the game's content and scene list and collects log messages
// in a vector. One test goes through the command line and the first scene, runs frames until the
// level's capture points exist, then looks at the active scene, the log, the game state and the
// actors for traces of a match. The other loads the editor scene directly, creates a prop under
// the late-awake object and compares its collider copy with that of its clone.
const std::string LEVEL = std::string(FP_EDITOR_FIXTURES) + "/small_level.dmld";

class EditorSceneMatchTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    // The sink captures this fixture, so TearDown has to remove it by its id before the fixture is
    // destroyed.
    logId = Log::AddSink([this](const LogEntry& e) { logs.push_back(e.message); });
  }
  void TearDown() override {
    Log::RemoveSink(logId);
    // Init runs again with a command line that has no -editmap, so the level named by a test is
    // not left as the startup request for whatever runs next in this process.
    Application::Init({"flagpoint", "--data-dir", dataDir()});
    EngineTest::TearDown();
  }
  static std::string Active() { return SceneManager::GetActiveScene()->name(); }
  bool Logged(const std::string& part) const {
    for (const std::string& l : logs)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> logs;
  int logId = 0;
};

TEST_F(EditorSceneMatchTest, EditMapBuildsTheLevelAndStartsNoMatch) {
  // The switch and its path go in as a single argument with a space between them. An empty result
  // means that the arguments were accepted.
  ASSERT_EQ(Application::Init({"/usr/bin/flagpoint", "-editmap " + std::filesystem::absolute(LEVEL).lexically_normal().string(), "--data-dir", dataDir()}), "");
  SceneManager::LoadScene(0);
  int built = -1;
  // Waits at most 1500 frames, which is 25 seconds of game time at 60 per second. The index of the
  // frame that meets the condition ends the loop; -1 remains if none does.
  for (int i = 0; i < 1500 && built < 0; ++i) {
    Engine::RunFrames(1, 1.0f / 60.0f);
    if (Active() == "MapEditor" && MapEditorAssistant::instance && MapEditorAssistant::instance->lateAwake &&
        MapEditorAssistant::instance->lateAwake->activeSelf() && !MapEditorObject::FindObjectsToSave<MeoCapturePoint>().empty())
      built = i;
  }
  ASSERT_GE(built, 0) << "the editor scene was not built";
  // Two more seconds of game time give a match the chance to start; checked right after the build,
  // the negative expectations below could pass too early.
  Engine::RunFrames(120, 1.0f / 60.0f);
  EXPECT_EQ(Active(), "MapEditor");
  EXPECT_TRUE(Logged("Scene is constructed"));
  EXPECT_FALSE(Logged("Starting game in scene")) << "the editor scene started a match";
  EXPECT_FALSE(Logged("isIngame == true"));
  EXPECT_FALSE(GameManager::IsIngame());
  EXPECT_TRUE(FindObjectsOfType<Actor>(true).empty());
}

TEST_F(EditorSceneMatchTest, PlacedTemplatesCarryTheirCollidersForTheNavigationScan) {
  ASSERT_TRUE(SceneManager::LoadScene("MapEditor"));
  Engine::RunFrames(2, 1.0f / 60.0f);
  GameObject* late = MapEditorAssistant::instance->lateAwake.get();
  ASSERT_NE(late, nullptr);
  // The rock prop of the asset table: its template has a box collider.
  MeoPrefab* rock = MeoPrefab::Create("5b6f5a1a652155089fff3c497bf693af", late->transform());
  ASSERT_NE(rock, nullptr);
  PathfindingColliders* copy = rock->pathfindingColliders.get();
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->container.get(), nullptr);
  EXPECT_EQ(copy->container->name(), "Pathfinding colliders");
  EXPECT_EQ(copy->container->transform()->parent(), rock->transform());
  EXPECT_FALSE(copy->container->GetComponentsInChildren<BoxCollider>(true).empty());
  // A clone (as the place tool makes) has its own copy.
  auto* clone = dynamic_cast<MeoPrefab*>(rock->Clone());
  ASSERT_NE(clone, nullptr);
  ASSERT_NE(clone->pathfindingColliders.get(), nullptr);
  ASSERT_NE(clone->pathfindingColliders->container.get(), nullptr);
  // A container shared by both objects would still hang under the original, so the clone needs a
  // different one, parented to itself.
  EXPECT_NE(clone->pathfindingColliders->container.get(), copy->container.get());
  EXPECT_EQ(clone->pathfindingColliders->container->transform()->parent(), clone->transform());
}

}  // namespace
}  // namespace fp
