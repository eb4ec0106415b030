// Scripts in a real headless match: the scripting manager of the game's managers runs the engine,
// a behaviour listening to the game events hears them from the game's own code, and what it
// consumes changes what the game does.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/runtime/time.h"
#include "engine/scene/find_objects.h"
#include "frontend/instant_action_maps.h"
#include "mods/mod_manager.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/vornscript_manager.h"
#include "support/engine_zip_writer.h"
#include "support/menu_boot_fixture.h"

namespace fp::test {
namespace {

constexpr float STEP = 1.0f / 60.0f;

// Counts every game event by name; consumes the match end and squads' order requests while the
// matching flag is set.
constexpr const char* LISTENER = R"(
  behaviour("EventCounter")
  counts = {}
  consumeMatchEnd = false
  consumeOrders = false
  local names = { "onActorDied", "onActorSpawn", "onActorCreated", "onActorSelectedLoadout",
    "onCapturePointNeutralized", "onCapturePointCaptured", "onSquadCreated", "onSquadRequestNewOrder",
    "onSquadAssignedNewOrder", "onProjectileSpawned", "onMatchEnd", "onExplosion", "onVehicleSpawn",
    "onTurretActivated" }
  function EventCounter:awake()
    for _, name in ipairs(names) do
      EventCounter[name .. "Heard"] = function(self, a, b, c)
        counts[name] = (counts[name] or 0) + 1
        if name == "onActorDied" and a == nil then counts.diedWithoutActor = true end
        if name == "onMatchEnd" then lastWinner = a; if consumeMatchEnd then CurrentEvent.Consume() end end
        if name == "onSquadRequestNewOrder" and consumeOrders then CurrentEvent.Consume() end
      end
      GameEvents[name]:AddListener(self, name .. "Heard")
    end
  end
)";

class ScriptingMatch : public MenuBootTest {
 protected:
  int Count(const char* name) {
    LuaValue v = Engine().GetOrCreateEnvironment(11).RawGet("counts").RawGet(name);
    return v.IsNil() ? 0 : v.As<int>();
  }
  static ScriptEngine& Engine() { return *ScriptEngine::current(); }
};

TEST_F(ScriptingMatch, TheGameRaisesItsEventsToAListeningScript) {
  ASSERT_TRUE(InScene("MainMenu"));
  Engine::RunFrames(2, STEP);
  ASSERT_NE(ScriptEngine::current(), nullptr) << "the managers' scripting manager starts the engine";
  GameManager* gm = GameManager::instance.get();
  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::PointMatch);
  parameters.actorCount = 24;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  Random::InitState(4242);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));

  // A bundle's script on an object of the match scene.
  ModManager::bundleTextAssets.push_back({"EventCounter.txt", LISTENER, 11});
  GameObject* host = GameObject::Create("Event counter");
  host->SetActive(false);
  host->AddComponent<ScriptedBehaviour>()->source = "EventCounter";
  host->SetActive(true);
  ASSERT_TRUE(host->GetComponent<ScriptedBehaviour>()->isInitialized());

  for (int frame = 0; frame < 150 * 60 && !BattleResult::HasResult(); frame += 60) Engine::RunFrames(60, STEP);
  // The events of a running match, each from the code that owns it.
  for (const char* name : {"onActorSpawn", "onActorSelectedLoadout", "onSquadCreated", "onSquadAssignedNewOrder",
                           "onSquadRequestNewOrder", "onProjectileSpawned", "onActorDied", "onExplosion", "onVehicleSpawn",
                           "onTurretActivated"})
    EXPECT_GT(Count(name), 0) << name;
  // Actors made at the start were registered before the script listened; one made now is heard.
  const int created = Count("onActorCreated");
  ASSERT_NE(ActorManager::instance->CreateAIActor(1), nullptr);
  EXPECT_EQ(Count("onActorCreated"), created + 1);
  EXPECT_GT(Count("onCapturePointCaptured") + Count("onCapturePointNeutralized"), 0);
  EXPECT_EQ(Count("diedWithoutActor"), 0);

  // A consumed order request: the squad keeps its order and gets no new one.
  Squad* squad = nullptr;
  for (Squad* s : FindObjectsOfType<Squad>())
    if (s->order) squad = s;
  ASSERT_NE(squad, nullptr);
  Order* before = squad->order.get();
  LuaValue env = Engine().GetOrCreateEnvironment(11);
  env.RawSet("consumeOrders", true);
  const int requests = Count("onSquadRequestNewOrder");
  squad->RequestNewOrder();
  EXPECT_EQ(squad->order.get(), before);
  EXPECT_EQ(Count("onSquadRequestNewOrder"), requests + 1);
  env.RawSet("consumeOrders", false);

  // A consumed match end: the win is refused and play goes on; unconsumed, the match ends.
  BattleResult::PopResult();
  env.RawSet("consumeMatchEnd", true);
  EXPECT_FALSE(gm->OnWin(1, false));
  EXPECT_FALSE(gm->gameOver);
  EXPECT_EQ(env.RawGet("lastWinner").As<int>(), 1);
  env.RawSet("consumeMatchEnd", false);
  gm->OnWin(0, false);
  EXPECT_TRUE(gm->gameOver);
  EXPECT_EQ(env.RawGet("lastWinner").As<int>(), 0);
}

// A content bundle under test whose mutator's template carries a scripted behaviour: the mutator
// spawns at match start and its script runs in the match.
TEST_F(ScriptingMatch, AModsBehaviourRunsInTheMatchOfItsTestedBundle) {
  ASSERT_TRUE(InScene("MainMenu"));
  Engine::RunFrames(2, STEP);
  GameManager* gm = GameManager::instance.get();
  const std::string path = dataDir() + "/Patrols/patrols.dmc";
  std::filesystem::create_directories(dataDir() + "/Patrols");
  WriteZip(path, {{"manifest.json", R"({"root": "Patrols root"})"},
                  {"templates/root.json",
                   R"({"name": "Patrols root", "components": [{"type": "MutatorContentMod", "fields": {"mutators": [)"
                   R"({"name": "Patrol Counter", "mutatorPrefab": "Patrol Counter"}]}}]})"},
                  {"templates/counter.json",
                   R"({"name": "Patrol Counter", "components": [{"type": "ScriptedBehaviour", "fields": {"source": "patrol"}}]})"},
                  {"scripts/patrol.txt", R"(
                     behaviour("patrol")
                     function patrol:awake()
                       self.deaths = 0
                       self.frames = 0
                       GameEvents.onActorDied:AddListener(self, "on_died")
                       print("patrol counter awake on " .. self.gameObject.name)
                     end
                     function patrol:update() self.frames = self.frames + 1 end
                     function patrol:onDied(actor, killer, silent) self.deaths = self.deaths + 1 end
                   )"}});
  gm->HandleCommandLineArgument("-testcontentmod", path);
  ASSERT_TRUE(GameManager::IsTestingContentMod());
  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::PointMatch);
  parameters.actorCount = 24;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  Random::InitState(77);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));
  for (int frame = 0; frame < 90 * 60; frame += 60) Engine::RunFrames(60, STEP);
  ScriptedBehaviour* counter = nullptr;
  for (ScriptedBehaviour* b : FindObjectsOfType<ScriptedBehaviour>())
    if (b->ClassName() == "patrol") counter = b;
  ASSERT_NE(counter, nullptr) << "the mutator's template was spawned";
  ASSERT_TRUE(counter->isInitialized());
  EXPECT_GT(counter->GetSelf().RawGet("frames").As<int>(), 90 * 60 - 10);
  EXPECT_GT(counter->GetSelf().RawGet("deaths").As<int>(), 0);
  // The bundle's script ran in its bundle's environment, not in the shared globals.
  EXPECT_TRUE(ScriptEngine::current()->lua().GetGlobal("patrol").IsNil());
}

}  // namespace
}  // namespace fp::test
