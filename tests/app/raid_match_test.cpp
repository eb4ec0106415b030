// A special-operations match started through the game manager's real start path on the island:
// the mode comes from the manager's list, draws its scenarios at the enemy-held points, sets the
// squad down and runs.
#include <gtest/gtest.h>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "app/scene_catalogue.h"
#include "core/game_content.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/scene/scene.h"
#include "frontend/instant_action_maps.h"
#include "frontend/loadout_ui.h"
#include "modes/spawn_point.h"
#include "missions/raid/clear_scenario.h"
#include "missions/raid/exfil_helicopter.h"
#include "missions/raid/raid_mode.h"
#include "engine/render/camera.h"
#include "vehicles/vehicle.h"
#include "support/engine_fixture.h"
#include "support/menu_boot_fixture.h"
#include "support/frame_thread_paths.h"

namespace fp {
namespace {

constexpr float STEP = 1.0f / 60.0f;

class SpecOpsMatchTest : public test::MenuBootTest {};

TEST_F(SpecOpsMatchTest, StartsOnTheIslandWithItsScenariosAndSquad) {
  ASSERT_TRUE(InScene("MainMenu"));
  GameManager* gm = GameManager::instance.get();
  ASSERT_NE(gm, nullptr);
  GameObject* prefab = GameManager::GetGameModePrefab(GameModeType::SpecOps);
  ASSERT_NE(prefab, nullptr);
  InstantActionMaps::MapEntry entry;
  entry.name = "island";
  entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = prefab;
  parameters.playerTeam = 0;
  parameters.gameLength = 1;
  parameters.conquestBattalions = {3, 3};
  Random::InitState(20270102);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));
  auto* mode = dynamic_cast<SpecOpsMode*>(GameModeBase::instance.get());
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->gameModeType, GameModeType::SpecOps);
  EXPECT_EQ(mode->attackingTeam, 0);
  EXPECT_EQ(mode->attackerCount, 4);
  ASSERT_EQ(mode->activeScenarios.size(), 2u);
  EXPECT_EQ(mode->activeObjectives.size(), 2u);
  EXPECT_EQ(mode->attackerActors.size(), 4u);
  // The squad is set down when the player deploys from the loadout screen.
  for (int i = 0; i < 300 && !LoadoutUi::IsOpen(); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(LoadoutUi::IsOpen());
  LoadoutUi::instance->OnDeployClick();
  Engine::RunFrames(1, STEP);
  EXPECT_TRUE(mode->playerHasControl);
  for (const Ref<Actor>& a : mode->attackerActors) EXPECT_FALSE(a->dead);
  ASSERT_TRUE(mode->attackerSquad);
  EXPECT_EQ(mode->attackerSquad->MemberCount(), 4);
  // Every point is the defenders' (a point to clear may already be contested by the squad set
  // down near it on this small map); the ghost mark stays on the points without a scenario.
  for (const Ref<SpawnPoint>& sp : ActorManager::instance->spawnPoints) {
    auto at = mode->scenarioAtSpawn.find(sp.get());
    if (at != mode->scenarioAtSpawn.end() && dynamic_cast<ClearScenario*>(at->second)) EXPECT_NE(sp->owner, 0);
    else EXPECT_EQ(sp->owner, 1) << sp->shortName;
    EXPECT_EQ(sp->isGhostSpawn, mode->scenarioAtSpawn.count(sp.get()) == 0);
  }
  // Each scenario's defenders stand there, alive and counted, beside the patrols' soldiers.
  size_t defenders = 0;
  for (SpecOpsScenario* s : mode->activeScenarios) defenders += s->actors.size();
  for (SpecOpsPatrol* p : mode->activePatrols)
    if (p->squad) defenders += static_cast<size_t>(p->squad->MemberCount());
  EXPECT_EQ(ActorManager::AliveActorsOnTeam(1).size(), defenders);
  // A minute of play: the match goes on, or it ended through one of the mode's own ends (a
  // defeat when the bots find the player) with a stored result; it never leaves its scene without.
  Ref<SpecOpsMode> alive(mode);
  std::string end;
  for (int i = 0; i < 3600 && alive; ++i) {
    Engine::RunFrames(1, STEP);
    if (alive && end.empty()) end = alive->endSequence;
  }
  if (alive) {
    EXPECT_TRUE(InScene("island"));
  } else {
    EXPECT_FALSE(end.empty());
    EXPECT_TRUE(BattleResult::HasResult());
  }
}

TEST_F(SpecOpsMatchTest, TheModeTemplateCarriesTheIntroSceneAndAFallbackHelicopterThatSeatsCrewAndSquad) {
  GameObject* prefab = GameManager::GetGameModePrefab(GameModeType::SpecOps);
  ASSERT_NE(prefab, nullptr);
  auto* mode = prefab->GetComponent<SpecOpsMode>();
  ASSERT_NE(mode, nullptr);
  ASSERT_TRUE(mode->exfilHelicopterPrefab);
  const Vehicle* heli = mode->exfilHelicopterPrefab->GetComponentInChildren<Vehicle>(true);
  ASSERT_NE(heli, nullptr);
  // The first four seats take the crew; the seats after them hold a squad of four.
  EXPECT_GE(static_cast<int>(heli->seats.size()) - ExfilHelicopter::FALLBACK_CREW_SEATS, 4);
  ASSERT_TRUE(mode->introCinematicPrefab);
  EXPECT_NE(mode->introCinematicPrefab->GetComponentInChildren<Camera>(true), nullptr);
}

}  // namespace
}  // namespace fp
