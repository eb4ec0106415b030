// A seeded haunted match on a built-in map, as the program runs it: the player's soldier, steered
// by the test into the anomaly and given every skeleton kill, plays all seven waves to the end
// screen; Return restarts the level; and back in the menu the match has left no object behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/input/input.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "engine/scene/scene.h"
#include "frontend/instant_action_maps.h"
#include "modes/game_mode_base.h"
#include "modes/spawn_point.h"
#include "player/fps_actor_controller.h"
#include "specialmodes/haunted/skeleton_altar.h"
#include "specialmodes/haunted/spook_ops_mode.h"
#include "support/engine_fixture.h"
#include "support/frame_thread_paths.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 30.0f;
constexpr uint32_t SEED = 20270102;

bool InScene(const char* name) {
  Scene* s = SceneManager::GetActiveScene();
  return s && s->name() == name;
}

int CountObjects(const std::function<bool(const GameObject&)>& which) {
  int n = 0;
  std::function<void(Transform*)> walk = [&](Transform* t) {
    if (which(*t->gameObject())) ++n;
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
  };
  for (int s = 0; s < SceneManager::sceneCount(); ++s)
    if (Scene* scene = SceneManager::GetSceneAt(s))
      for (GameObject* root : scene->GetRootGameObjects()) walk(root->transform());
  return n;
}

int AllObjects() {
  return CountObjects([](const GameObject&) { return true; });
}

class HauntedMatchTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameContent::RegisterComponents();
    ASSERT_TRUE(GameContent::Load().ok());
    app::RegisterScenes();
    BattleResult::PopResult();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, STEP);
  }
  void TearDown() override {
    BattleResult::PopResult();
    EngineTest::TearDown();
  }
  test::FrameThreadPaths framePaths;
};

TEST_F(HauntedMatchTest, PlaysSevenWavesToTheEndScreenAndLeavesNothingBehind) {
  ASSERT_TRUE(InScene("MainMenu"));
  Engine::RunFrames(10, STEP);
  const int menuObjects = AllObjects();
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  GameObject* prefab = GameManager::GetGameModePrefab(GameModeType::Haunted);
  ASSERT_NE(prefab, nullptr);
  InstantActionMaps::MapEntry entry;
  entry.name = "island";
  entry.sceneName = "island";
  GameModeParameters parameters = gm->gameModeParameters;
  parameters.gameModePrefab = prefab;
  parameters.nightMode = true;
  Random::InitState(SEED);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  auto* mode = dynamic_cast<SpookOpsMode*>(GameModeBase::instance.get());
  ASSERT_NE(mode, nullptr);
  ASSERT_TRUE(mode->anomalyPoint);
  EXPECT_TRUE(gm->gameModeParameters.noVehicles);
  EXPECT_EQ(mode->skeletonPool.size(), static_cast<size_t>(SpookOpsMode::SKELETON_POOL_SIZE));
  EXPECT_EQ(ActorManager::ActorsOnTeam(1).size(), static_cast<size_t>(SpookOpsMode::SKELETON_POOL_SIZE));
  // The player and three allies; every n-th skeleton of the pool is special (index 0 too).
  EXPECT_EQ(ActorManager::ActorsOnTeam(0).size(), static_cast<size_t>(SpookOpsMode::ALLY_COUNT + 1));
  const int interval = SpookOpsMode::SpecialInterval(mode->difficulty);
  EXPECT_EQ(mode->specialSkeletons.size(), static_cast<size_t>((SpookOpsMode::SKELETON_POOL_SIZE + interval - 1) / interval));
  EXPECT_EQ(mode->favors, SpookOpsMode::StartFavors(mode->difficulty));

  // The driver: once the player is down on the map it stands in the anomaly, stays healthy and
  // shoots down every skeleton that has risen.
  int wavesSeen = 0, lastPhase = -1;
  const Vector3 anomaly = mode->anomalyPoint->transform()->position();
  auto endTextShown = [mode] {
    return mode->gameOver && mode->gameEndPanel && mode->gameEndPanel->activeSelf() &&
           mode->gameEndText->gameObject()->activeSelf();
  };
  for (int frame = 0; frame < 30 * 600 && !endTextShown(); frame += 5) {
    Engine::RunFrames(5, STEP);
    FpsActorController* pc = FpsActorController::instance.get();
    Actor* player = pc ? pc->actor.get() : nullptr;
    if (!player || player->dead) continue;
    if (Vector3::Distance(player->Position(), anomaly) > 10.0f)
      player->SetPositionAndRotation(anomaly + Vector3(0.0f, 1.0f, 0.0f), Quaternion::identity());
    player->SetHealth(player->maxHealth);
    if (mode->phase != lastPhase && mode->WaveRunning()) {
      lastPhase = mode->phase;
      ++wavesSeen;
    }
    const std::vector<Ref<Actor>> skeletons = ActorManager::AliveActorsOnTeam(1);
    for (const Ref<Actor>& s : skeletons)
      if (s && !s->dead) s->Damage(player, 1000.0f, 0.0f, false, true, s->CenterPosition(), Vector3(0, 0, 1), Vector3());
  }
  ASSERT_TRUE(endTextShown()) << "phase " << mode->phase << ", kills " << mode->waveKills << "/" << mode->killsNeeded;
  EXPECT_TRUE(mode->won);
  EXPECT_EQ(wavesSeen, SpookOpsMode::WAVE_COUNT);
  EXPECT_EQ(mode->phase, 7);
  EXPECT_EQ(mode->gameEndTitle->text(), "<color=#ffffff>YOU WON</color>");
  EXPECT_NE(mode->gameEndText->text().find("WAVES CLEARED - 7/7"), std::string::npos) << mode->gameEndText->text();
  std::printf("haunted match: %d skeletons purged, altars %d/%d, %.0f s of game time\n", mode->skeletonsPurged,
              SkeletonAltar::used, mode->altarsSpawned, Time::time());
  // Every skeleton is back in the pool and no coffin is left.
  Engine::RunFrames(30 * 12, STEP);
  EXPECT_EQ(mode->skeletonPool.size(), static_cast<size_t>(SpookOpsMode::SKELETON_POOL_SIZE));
  EXPECT_TRUE(mode->raisingSkeletons.empty());
  EXPECT_EQ(mode->LiveCoffinCount(), 0u);
  EXPECT_EQ(CountObjects([](const GameObject& g) { return g.name().rfind("Skeleton Coffin", 0) == 0; }), 0);
  EXPECT_EQ(ActorManager::ActorsOnTeam(1).size(), static_cast<size_t>(SpookOpsMode::SKELETON_POOL_SIZE));

  // Return restarts the level: a new haunted match begins.
  Ref<SpookOpsMode> old(mode);
  InputSimulator::PressKey(KeyCode::Return);
  Engine::RunFrames(1, STEP);
  InputSimulator::ReleaseKey(KeyCode::Return);
  for (int i = 0; i < 900 && !(InScene("island") && !old && GameModeBase::instance && gm->ingame); ++i) Engine::RunFrames(1, STEP);
  EXPECT_FALSE(old);
  auto* again = dynamic_cast<SpookOpsMode*>(GameModeBase::instance.get());
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->gameOver);
  EXPECT_EQ(again->phase, 0);

  // Back in the menu, the objects are as many as before the match.
  GameManager::ReturnToMenu();
  for (int i = 0; i < 900 && !InScene("MainMenu"); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("MainMenu"));
  Engine::RunFrames(10, STEP);
  EXPECT_EQ(AllObjects(), menuObjects);
}

}  // namespace
}  // namespace fp
