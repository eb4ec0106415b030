// Bots take the wheel in a real match: on "coastal", started through the game manager as the
// program starts it, a bot gets into one of the spawned vehicles as its driver and drives it
// away towards a capture point.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "app/scene_catalogue.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/scene/scene.h"
#include "app/match_flow.h"
#include "support/engine_fixture.h"
#include "frontend/instant_action_maps.h"
#include "vehicles/seat.h"
#include "vehicles/vehicle.h"

namespace fp::test {
namespace {

using VehicleCrewsTest = EngineTest;

TEST_F(VehicleCrewsTest, ABotBoardsASpawnedVehicleAsItsDriverAndDrivesItAway) {
  app::RegisterScenes();
  SceneManager::LoadScene(0);
  for (int i = 0; i < 600 && !(GameManager::instance && SceneManager::GetActiveScene() &&
                               SceneManager::GetActiveScene()->buildIndex() == GameManager::MENU_LEVEL_INDEX);
       ++i)
    Step(1, 1.0f / 60.0f);
  ASSERT_TRUE(GameManager::instance);
  InstantActionMaps::MapEntry entry;
  entry.sceneName = "coastal";
  GameManager::StartLevel(entry, GameManager::instance->session.gameModeParameters);
  for (int i = 0; i < 600 && !GameManager::instance->ingame; ++i) Step(1, 1.0f / 60.0f);
  ASSERT_TRUE(GameManager::instance->ingame);
  // Where each vehicle stood when a bot first sat at its controls.
  std::map<const Vehicle*, Vector3> boardedAt;
  float farthest = 0.0f;
  // The player deploys from the loadout screen, so the respawn waves bring the bots in.
  for (int frame = 0; frame < 60 * 60 && farthest < 20.0f; ++frame) {
    Step(1, 1.0f / 60.0f);
    app::DeployPlayerWhenDead();
    ActorManager* am = ActorManager::instance.get();
    ASSERT_NE(am, nullptr);
    for (const Ref<Vehicle>& ref : am->vehicles) {
      const Vehicle* v = ref.get();
      const Actor* driver = v ? v->Driver() : nullptr;
      if (!driver || !driver->aiControlled) continue;
      const auto [it, fresh] = boardedAt.emplace(v, v->transform()->position());
      farthest = std::max(farthest, Vector3::Distance(it->second, v->transform()->position()));
    }
  }
  EXPECT_FALSE(boardedAt.empty()) << "a bot got in as a driver";
  EXPECT_GE(farthest, 20.0f) << "and drove or flew its vehicle away";
}

}  // namespace
}  // namespace fp::test
