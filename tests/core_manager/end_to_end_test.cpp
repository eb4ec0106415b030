// The whole flow on the program's own scenes: title, menu, loading screen, island, a winner, and
// back to the menu with the result recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "ai/order.h"
#include "ai/squad.h"
#include "app/scene_catalogue.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "modes/spawn_point.h"
#include "vehicles/vehicle.h"
#include "scripting/vornscript_manager.h"
#include "vehicles/vehicle.h"
#include "support/engine_fixture.h"

namespace fp::test {
namespace {

class EndToEndTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app::RegisterScenes();
    SceneManager::sceneLoaded().AddListener([this](Scene* s, LoadSceneMode) { entered.push_back(s->name()); });
    SceneManager::LoadScene(0);
    RunUntilMenuCount(1);
  }

  // Runs frames until the menu was entered `count` times, or the limit (a match's end takes the
  // victory camera's 18.5 s besides).
  void RunUntilMenuCount(int count, int limit = 600 + 1200) {
    for (int i = 0; i < limit; ++i) {
      if (std::count(entered.begin(), entered.end(), "MainMenu") >= count) return;
      Step(1, 1.0f / 60.0f);
    }
  }

  std::vector<std::string> entered;
};

TEST_F(EndToEndTest, MatchOnIslandIsWonByTeamZeroAndReturnsToTheMenu) {
  ASSERT_EQ(entered, (std::vector<std::string>{"Start", "GameLogin", "MainMenu"}));
  ASSERT_TRUE(GameManager::instance);
  InstantActionMaps::MapEntry entry;
  entry.name = "Island";
  entry.sceneName = "island";
  // The bots form squads, and each squad's leader asks the order manager for an order (the
  // player's own squad takes orders from the player alone).
  auto& events = VornscriptManager::events();
  std::array<int, 2> squadsOfTeam{0, 0}, ordersOfTeam{0, 0};
  const int created = events.onSquadCreated.AddListener([&](Squad* s) {
    if (!s->HasPlayerLeader()) ++squadsOfTeam.at(static_cast<size_t>(s->team));
  });
  const int assigned = events.onSquadAssignedNewOrder.AddListener([&](Squad* s, Order* o) {
    if (o && o->source && o->source->owner == s->team) ++ordersOfTeam.at(static_cast<size_t>(s->team));
  });
  GameManager::StartLevel(entry, GameManager::instance->gameModeParameters);
  RunUntilMenuCount(2);
  events.onSquadCreated.RemoveListener(created);
  events.onSquadAssignedNewOrder.RemoveListener(assigned);
  EXPECT_GT(squadsOfTeam[0], 1);
  EXPECT_GT(squadsOfTeam[1], 1);
  EXPECT_GE(ordersOfTeam[0], squadsOfTeam[0]);
  EXPECT_GE(ordersOfTeam[1], squadsOfTeam[1]);
  EXPECT_EQ(entered, (std::vector<std::string>{"Start", "GameLogin", "MainMenu", "LoadingScreen", "island", "MainMenu"}));
  EXPECT_EQ(GameManager::lastMatchWinner, 0);
  EXPECT_TRUE(GameManager::gameOver);
  EXPECT_FALSE(GameManager::instance->ingame);
  // The match start prepared the island registry's jeep template.
  GameObject* car = TemplateLibrary::Find("Jeep");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->GetComponent<Vehicle>()->aiUseStrategy, Vehicle::AiUseStrategy::FromAnySpawn);
  EXPECT_EQ(car->transform()->Find("Driver Seat")->gameObject()->layer(), Vehicle::LAYER);
}

TEST_F(EndToEndTest, MissingMapSceneFallsBackToIsland) {
  InstantActionMaps::MapEntry entry;
  entry.sceneName = "no such map";
  LogCapture log;
  GameManager::StartLevel(entry, GameManager::instance->gameModeParameters);
  RunUntilMenuCount(2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "map scene 'no such map' does not exist; loading island"));
  EXPECT_EQ(entered, (std::vector<std::string>{"Start", "GameLogin", "MainMenu", "LoadingScreen", "island", "MainMenu"}));
  EXPECT_EQ(GameManager::lastMatchWinner, 0);
}

// Each built-in map, by day and by night, through the loading screen: the map's own (night) scene
// is entered, the flags get the level's owners, the spawners of the owned bases put the teams'
// vehicles out, and the match ends back in the menu.
TEST_F(EndToEndTest, MatchesOnEveryMapByDayAndByNight) {
  struct Case {
    const char* map;
    bool night;
    const char* scene;
  };
  const Case cases[] = {{"urban", false, "urban"}, {"urban", true, "urban night"},
                        {"coastal", true, "coastal night"}, {"island", true, "island night"}};
  int menus = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    InstantActionMaps::MapEntry entry;
    entry.sceneName = c.map;
    GameModeParameters parameters = GameManager::instance->gameModeParameters;
    parameters.nightMode = c.night;
    LogCapture log;
    GameManager::StartLevel(entry, parameters);
    for (int i = 0; i < 600 && !GameManager::instance->ingame; ++i) Step(1, 1.0f / 60.0f);
    ASSERT_TRUE(GameManager::instance->ingame);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), c.scene);
    Step(5, 1.0f / 60.0f);
    int owned = 0, spawned = 0;
    for (SpawnPoint* sp : FindObjectsOfType<SpawnPoint>()) owned += sp->owner == static_cast<int>(sp->defaultOwner);
    for (Vehicle* v : FindObjectsOfType<Vehicle>()) spawned += static_cast<bool>(v->spawner);
    EXPECT_EQ(owned, static_cast<int>(FindObjectsOfType<SpawnPoint>().size()));
    EXPECT_GE(spawned, 2);
    RunUntilMenuCount(++menus);
    EXPECT_EQ(entered.back(), "MainMenu");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

}  // namespace
}  // namespace fp::test
