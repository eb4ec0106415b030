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
#include "engine/object/template_library.h"
#include "weapons/weapon_manager.h"
#include "missions/haunted/ghost.h"
#include "missions/haunted/halloween_scripture.h"
#include "missions/haunted/scripture_ui.h"
#include "missions/haunted/skeleton_altar.h"
#include "missions/haunted/spirit_track.h"
#include "missions/haunted/spook_ops_mode.h"
#include "support/engine_fixture.h"
#include "support/menu_boot_fixture.h"
#include "support/frame_thread_paths.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 20.0f;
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

class HauntedMatchTest : public test::MenuBootTest {};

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
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = prefab;
  parameters.nightMode = true;
  Random::InitState(SEED);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  auto* mode = dynamic_cast<SpookOpsMode*>(GameModeBase::instance.get());
  ASSERT_NE(mode, nullptr);
  ASSERT_TRUE(mode->anomalyPoint);
  EXPECT_TRUE(gm->session.gameModeParameters.noVehicles);
  EXPECT_EQ(mode->skeletonPool.size(), static_cast<size_t>(SpookOpsMode::SKELETON_POOL_SIZE));
  EXPECT_EQ(ActorManager::ActorsOnTeam(1).size(), static_cast<size_t>(SpookOpsMode::SKELETON_POOL_SIZE));
  // The player and three allies; every n-th skeleton of the pool is special (index 0 too).
  EXPECT_EQ(ActorManager::ActorsOnTeam(0).size(), static_cast<size_t>(SpookOpsMode::ALLY_COUNT + 1));
  const int interval = SpookOpsMode::SpecialInterval(mode->difficulty);
  EXPECT_EQ(mode->specialSkeletons.size(), static_cast<size_t>((SpookOpsMode::SKELETON_POOL_SIZE + interval - 1) / interval));
  EXPECT_EQ(mode->favors, SpookOpsMode::StartFavors(mode->difficulty));
  EXPECT_TRUE(mode->playerLoadout.primary && mode->skeletonLoadout.primary);

  // The driver: once the player is down on the map it stands in the anomaly, stays healthy and
  // shoots down every skeleton that has risen.
  int wavesSeen = 0, lastPhase = -1;
  const Vector3 anomaly = mode->anomalyPoint->transform()->position();
  auto endTextShown = [mode] {
    return mode->gameOver && mode->gameEndPanel && mode->gameEndPanel->activeSelf() &&
           mode->gameEndText->gameObject()->activeSelf();
  };
  for (int frame = 0; frame < 20 * 600 && !endTextShown(); frame += 5) {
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
  Engine::RunFrames(20 * 4, STEP);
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

// The halloween content on a built-in map: the spirit track finds a start point, plans its trail
// over the map's navigation and lays it, leading to one of the scrolls.
TEST_F(HauntedMatchTest, TheSpiritTrackLaysATrailOnABuiltInMap) {
  ASSERT_TRUE(InScene("MainMenu"));
  GameManager* gm = GameManager::instance.get();
  InstantActionMaps::MapEntry entry;
  entry.name = "island";
  entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.actorCount = 2;
  Random::InitState(SEED);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));
  ASSERT_NE(Instantiate(TemplateLibrary::Find("Halloween Content"), Vector3(), Quaternion::identity()), nullptr);
  for (int i = 0; i < 200 && SpiritTrack::instance && SpiritTrack::instance->tracks.empty() &&
                  !SpiritTrack::instance->planningStopped;
       ++i)
    Engine::RunFrames(1, STEP);
  SpiritTrack* track = SpiritTrack::instance.get();
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->tracks.size(), 1u) << "planning stopped: " << track->planningStopped;
  const TrailSegment& trail = track->tracks[0];
  EXPECT_GT(trail.pathLength, 0.0f);
  EXPECT_TRUE(trail.endTemplate);
  ASSERT_TRUE(trail.rendererObject);
  EXPECT_TRUE(trail.rendererObject->activeSelf());
  std::printf("spirit track: a trail of %.0f m to scroll %d\n", trail.pathLength, track->scrollIndex + 1);
}

}  // namespace
}  // namespace fp

namespace fp {
namespace {

// The built-in templates of the mode and the halloween content: each names what its code expects.
class HauntedContentTest : public test::EngineTest {};

TEST_F(HauntedContentTest, TheTemplatesCarryTheirReferences) {
  GameContent::RegisterComponents();
  ASSERT_TRUE(GameContent::Load().ok());
  GameObject* modeTemplate = TemplateLibrary::Find("Haunted Mode");
  ASSERT_NE(modeTemplate, nullptr);
  auto* mode = modeTemplate->GetComponent<SpookOpsMode>();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->gameModeType, GameModeType::Haunted);
  EXPECT_TRUE(mode->skeletonTemplate && mode->spawnCoffinTemplate && mode->altarTemplate && mode->weaponPickupTemplate);
  EXPECT_TRUE(mode->forcefieldTransform && mode->gameEndPanel && mode->gameEndTitle && mode->gameEndText);
  EXPECT_FLOAT_EQ(mode->explosionCurve.Evaluate(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(mode->explosionCurve.Evaluate(1.0f), 0.0f);
  EXPECT_TRUE(mode->damageHum && mode->skeletonApproachSoundBank);
  EXPECT_EQ(mode->skeletonWalkSounds.size(), 2u);
  // The weapon names are the catalogue's (the manager template's list).
  GameObject* managers = TemplateLibrary::Find("_Managers");
  ASSERT_NE(managers, nullptr);
  WeaponManager::allWeapons = managers->GetComponent<WeaponManager>()->weapons;
  mode->ResolveWeapons();
  EXPECT_TRUE(mode->playerLoadout.primary && mode->skeletonLoadout.primary && mode->allyLoadout.primary);
  EXPECT_EQ(mode->earlyPrimaryPickups.size(), 3u);
  GameObject* altar = TemplateLibrary::Find("Skeleton Altar");
  ASSERT_NE(altar, nullptr);
  auto* a = altar->GetComponent<SkeletonAltar>();
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->trigger && a->spawnTransform && a->healthTemplate && a->ammoTemplate);
  for (const char* ghost : {"Ghost", "Roaming Ghost"}) {
    GameObject* g = TemplateLibrary::Find(ghost);
    ASSERT_NE(g, nullptr) << ghost;
    EXPECT_NE(g->GetComponent<Ghost>(), nullptr);
  }
  // The halloween content placed by the game manager: the spirit track and the scroll panel.
  GameObject* content = Instantiate(TemplateLibrary::Find("Halloween Content"), Vector3(), Quaternion::identity());
  ASSERT_NE(content, nullptr);
  Engine::RunFrames(1, 0.02f);
  ASSERT_TRUE(SpiritTrack::instance);
  EXPECT_EQ(SpiritTrack::instance->scrollTemplates.size(), 6u);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(SpiritTrack::instance->scrollTemplates[i]->GetComponent<HalloweenScripture>()->number, static_cast<int>(i) + 1);
  ASSERT_TRUE(ScriptureUi::instance);
  EXPECT_TRUE(ScriptureUi::instance->title && ScriptureUi::instance->text);
  // Without a level the track's set-up fails quietly and disables it.
  Engine::RunFrames(10, 0.02f);
  EXPECT_FALSE(SpiritTrack::instance->enabled());
}

}  // namespace
}  // namespace fp
