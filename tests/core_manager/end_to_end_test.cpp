// The whole flow on the program's own scenes: title, menu, loading screen, island, a point match
// played to its winner (with a small lead to win, so it ends soon), and back to the menu with the
// result recorded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "ai/order.h"
#include "ai/squad.h"
#include "app/match_flow.h"
#include "app/scene_catalogue.h"
#include "core/game_manager.h"
#include "engine/object/game_object.h"
#include "engine/object/template_library.h"
#include "engine/object/transform.h"
#include "engine/runtime/log.h"
#include "engine/scene/find_objects.h"
#include "engine/scene/scene.h"
#include "frontend/instant_action_maps.h"
#include "modes/battle_result.h"
#include "modes/point_match.h"
#include "modes/spawn_point.h"
#include "modes/vehicle_spawner.h"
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
    // The end of each match: its winner and the point match's scores and lead at that moment.
    matchEnd = VornscriptManager::events().onMatchEnd.AddListener([this](int winner) {
      ends.push_back(End{winner});
      if (auto* pm = dynamic_cast<PointMatch*>(GameModeBase::instance.get()))
        ends.back() = End{winner, pm->blueScore, pm->redScore, pm->scoreLead};
    });
    SceneManager::LoadScene(0);
    RunUntilMenuCount(1);
  }
  void TearDown() override {
    VornscriptManager::events().onMatchEnd.RemoveListener(matchEnd);
    EngineTest::TearDown();
  }

  // Runs frames until the menu was entered `count` times, or the limit. The player deploys from
  // the loadout screen as the program's player does, and each new point match is won by a lead
  // of LEAD points.
  void RunUntilMenuCount(int count, int limit = 60 * 240) {
    for (int i = 0; i < limit; ++i) {
      if (std::count(entered.begin(), entered.end(), "MainMenu") >= count) return;
      Step(1, 1.0f / 60.0f);
      app::DeployPlayerWhenDead();
      if (auto* pm = dynamic_cast<PointMatch*>(GameModeBase::instance.get()); pm && pm != shortened.get()) {
        shortened = pm;
        pm->scoreLead = LEAD;
      }
    }
  }
  // The last match was won by the side leading by the lead, as the result records.
  void ExpectWonByTheLead() {
    ASSERT_FALSE(ends.empty()) << "the match ended";
    const End& e = ends.back();
    ASSERT_EQ(e.lead, LEAD) << "a point match";
    const int winnerScore = e.winner == 0 ? e.blue : e.red, loserScore = e.winner == 0 ? e.red : e.blue;
    EXPECT_GE(winnerScore, loserScore + LEAD) << "blue " << e.blue << ", red " << e.red;
    EXPECT_EQ(GameManager::lastMatchWinner, e.winner);
    ASSERT_TRUE(BattleResult::HasResult());
    EXPECT_EQ(BattleResult::latest->winningTeam, e.winner);
  }

  static constexpr int LEAD = 6;
  struct End {
    int winner = -1, blue = 0, red = 0, lead = 0;
  };
  std::vector<End> ends;
  std::vector<std::string> entered;
  Ref<PointMatch> shortened;
  int matchEnd = 0;
};

TEST_F(EndToEndTest, PointMatchOnIslandIsWonByTheLeadAndReturnsToTheMenu) {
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
  GameManager::StartLevel(entry, GameManager::instance->session.gameModeParameters);
  RunUntilMenuCount(2);
  events.onSquadCreated.RemoveListener(created);
  events.onSquadAssignedNewOrder.RemoveListener(assigned);
  EXPECT_GT(squadsOfTeam[0], 1);
  EXPECT_GT(squadsOfTeam[1], 1);
  EXPECT_GE(ordersOfTeam[0], squadsOfTeam[0]);
  EXPECT_GE(ordersOfTeam[1], squadsOfTeam[1]);
  EXPECT_EQ(entered, (std::vector<std::string>{"Start", "GameLogin", "MainMenu", "LoadingScreen", "island", "MainMenu"}));
  ExpectWonByTheLead();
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
  GameManager::StartLevel(entry, GameManager::instance->session.gameModeParameters);
  RunUntilMenuCount(2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "map scene 'no such map' does not exist; loading island"));
  EXPECT_EQ(entered, (std::vector<std::string>{"Start", "GameLogin", "MainMenu", "LoadingScreen", "island", "MainMenu"}));
  ExpectWonByTheLead();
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
    GameModeParameters parameters = GameManager::instance->session.gameModeParameters;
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
    ExpectWonByTheLead();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
}

}  // namespace
}  // namespace fp::test
