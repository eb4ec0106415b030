// A script in a real headless match makes a squad of new bots, sends it to attack a capture point
// and watches the point change hands.
#include <gtest/gtest.h>

#include <string>

#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "frontend/instant_action_maps.h"
#include "modes/game_mode_base.h"
#include "scripting/script_engine.h"
#include "support/menu_boot_fixture.h"

namespace fp::test {
namespace {

// Runs one Lua chunk inside a seeded match on the island, with C++ advancing the frames and Lua
// holding the state of the attack. The chunk runs once and leaves its results in Lua globals,
// which the C++ side reads afterwards. From then on the test alternates 60 frames, one second at
// this step, with a call of watch() until that reports blue as the owner.
constexpr float STEP = 1.0f / 60.0f;

// Four new blue bots, spawned at a blue point next to a point blue does not hold, ordered to attack it.
constexpr const char* ATTACK = R"(
  bots = {}
  for i = 1, 4 do bots[i] = ActorManager.CreateAIActor(Team.Blue) end
  createdDead = bots[1].isDead and bots[1].isReadyToSpawn
  for _, point in ipairs(ActorManager.capturePoints) do
    if point.owner ~= Team.Blue then
      for _, n in ipairs(point.neighours) do
        if n.owner == Team.Blue then target = point; from = n end
      end
    end
    if target then break end
  end
  for _, bot in ipairs(bots) do bot:SpawnAt(from.spawnPosition) end
  squad = Squad.Create(bots)
  squad:AssignOrder(Order.Create(OrderType.Attack, from, target))
  owners = { target.owner }
  function watch()
    local owner = target.owner
    if owner ~= owners[#owners] then owners[#owners + 1] = owner end
    if owner == Team.Blue and not takenBy then
      takenBy = 0
      for _, bot in ipairs(bots) do
        if not bot.isDead and (bot.position - target.transform.position).magnitude < target.captureRange then takenBy = takenBy + 1 end
      end
    end
    return owner == Team.Blue
  end
)";

class ScriptSquadMatch : public MenuBootTest {};

TEST_F(ScriptSquadMatch, AScriptedSquadTakesTheCapturePointItWasOrderedToAttack) {
  ASSERT_TRUE(InScene("MainMenu"));
  GameManager* gm = GameManager::instance.get();
  InstantActionMaps::MapEntry entry;
  entry.name = entry.sceneName = "island";
  GameModeParameters parameters = gm->session.gameModeParameters;
  parameters.gameModePrefab = GameManager::GetGameModePrefab(GameModeType::PointMatch);
  parameters.actorCount = 4;
  parameters.playerTeam = GameManager::SPECTATOR_TEAM;
  // Seeded before StartLevel, so that random draws made while the match is set up already follow
  // from the seed.
  Random::InitState(9117);
  GameManager::StartLevel(entry, parameters);
  for (int i = 0; i < 900 && !(InScene("island") && gm->ingame && GameModeBase::instance); ++i) Engine::RunFrames(1, STEP);
  ASSERT_TRUE(InScene("island"));
  Engine::RunFrames(60, STEP);

  ScriptEngine engine(ScriptEngine::DefaultOptions(), Application::dataPath() + "/" + ScriptEngine::BUILTIN_SCRIPT_FOLDER);
  // If no point outside blue's hands has a blue neighbour, from stays nil and indexing it raises a
  // Lua error, so the check of made.ok also covers the choice of target.
  LuaCallResult made = engine.lua().TryRun(ATTACK, "attack");
  ASSERT_TRUE(made.ok) << made.error;
  // A handle on the globals table itself: takenBy, which watch() sets much later, is read through
  // it at the end.
  const LuaValue g = engine.lua().Globals();
  EXPECT_TRUE(g.RawGet("createdDead").As<bool>()) << "a created bot is dead until spawned";
  // Lua arrays start at 1, so this is the owner recorded as the order was given.
  const int before = g.RawGet("owners").RawGet(1).As<int>();
  // The spectator's globals.
  EXPECT_TRUE(engine.lua().Run("return Player.isSpectator and Player.team == -1 and Player.enemyTeam == 1",
                               "spectator")[0].As<bool>());
  EXPECT_EQ(engine.lua().Run("return GameManager.GetTeamName(-1)", "name")[0].As<std::string>(), "未知队伍");
  EXPECT_EQ(engine.lua().Run("return GameManager.GetTeamName(1)", "name")[0].As<std::string>(), "红队");
  EXPECT_EQ(engine.lua().Run("return GameManager.buildNumber", "build")[0].As<int>(), 20);
  EXPECT_FALSE(engine.lua().Run("return GameManager.isPaused", "paused")[0].As<bool>());
  EXPECT_GT(engine.lua().Run("return #ActorManager.capturePoints", "points")[0].As<int>(), 0);
  // A lower bound, because blue may have bots besides the four from the script.
  EXPECT_EQ(engine.lua().Run("return ActorManager.GetNumberOfBotsInTeam(Team.Blue) >= 4", "bots")[0].As<bool>(), true);
  ASSERT_NE(before, 0);

  bool taken = false;
  // At most 240 rounds, four minutes of game time. The owner is sampled once a round, and the loop
  // stops at the first blue reading, so blue ends the owners list: {1, -1, 0} for a red point seen
  // neutral on the way.
  for (int second = 0; second < 240 && !taken; ++second) {
    Engine::RunFrames(60, STEP);
    taken = engine.lua().Run("return watch()", "watch")[0].As<bool>();
  }
  EXPECT_TRUE(taken) << "the point is still held by team " << engine.lua().Run("return target.owner", "owner")[0].As<int>();
  // The script saw every change: from the old owner (through neutral when red held it) to blue.
  const LuaValue owners = g.RawGet("owners");
  EXPECT_EQ(owners.RawGet(1).As<int>(), before);
  EXPECT_EQ(engine.lua().Run("return owners[#owners]", "last")[0].As<int>(), 0);
  // Counted in the same watch() call that first reads blue: living bots of the squad closer to the
  // point than its captureRange.
  EXPECT_GT(g.RawGet("takenBy").As<int>(), 0) << "the squad stands on the point when it changes hands";
}

}  // namespace
}  // namespace fp::test
