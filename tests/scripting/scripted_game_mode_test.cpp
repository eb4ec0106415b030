// The scripted game mode: its hooks taken over only by a true result, the rules record copied to
// and from the match parameters, the surrender winner and the per-frame respawn switch.
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "core/option_dropdown.h"
#include "engine/object/game_object.h"
#include "modes/battle_result.h"
#include "scripting/scripted_game_mode.h"
#include "scripting/sgm_actor_died_args.h"
#include "scripting_fixture.h"

namespace fp::test {
namespace {

class ScriptedMode : public ScriptingTest {
 protected:
  void SetUp() override {
    ScriptingTest::SetUp();
    ClearScriptLog();
    gm = GameObject::Create("GM")->AddComponent<GameManager>();
  }
  // A mode object with the script's behaviour and the scripted mode, in that order.
  ScriptedGameMode* Mode(const std::string& source) {
    GameObject* go = GameObject::Create("Scripted mode");
    go->SetActive(false);
    Behaviour(source, "", go);
    auto* mode = go->AddComponent<ScriptedGameMode>();
    go->SetActive(true);
    return mode;
  }
  GameManager* gm = nullptr;
};

TEST_F(ScriptedMode, HookResultsThatAreTrueTakeTheHookOver) {
  // The script answers on_actor_died with the value of `answer`, evaluated as a script expression.
  AddTextAsset("Rules", R"(
    behaviour("Rules")
    function Rules:on_actor_died(args)
      table.insert(log, tostring(args.silentKill) .. " " .. tostring(args.position))
      return load_answer()
    end
  )");
  ScriptedGameMode* mode = Mode("Rules");
  ASSERT_NE(mode->script(), nullptr);
  // The base's actor-died is empty, so what is checked is the hook's reading of the answer; the
  // truthiness itself goes through the same guarded call for every hook.
  struct Case {
    const char* answer;
    bool takesOver;
  } cases[] = {{"return 1", true}, {"return {}", true}, {"return true", true}, {"return 0", true},
               {"return nil", false}, {"return false", false}, {"error('hook fails')", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Engine().lua().SetGlobal("load_answer", Engine().lua().Run(std::string("return function() ") + c.answer + " end", "a").at(0));
    LuaValue result = mode->script()->CallWith("on_actor_died", std::make_shared<SgmActorDiedArgs>());
    EXPECT_EQ(result.IsTruthy(), c.takesOver);
  }
  ClearScriptLog();
  mode->ActorDied(nullptr, Vector3(1, 2, 3), true);
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"true (1.0, 2.0, 3.0)"}));
}

TEST_F(ScriptedMode, RulesAreCopiedToAndFromTheParameters) {
  gm->session.gameModeParameters.nightMode = false;
  gm->session.gameModeParameters.playerTeam = 0;
  gm->session.gameModeParameters.balance = 0.25f;
  AddTextAsset("Night", R"(
    behaviour("Night")
    function Night:on_modify_rules(rules)
      table.insert(log, tostring(rules.balance) .. " " .. tostring(rules.difficulty) .. " " .. tostring(rules.spawnDeadActors))
      rules.nightMode = true
      rules.playerTeam = Team.Red
      ok, err = pcall(function() rules.difficulty = 3 end)
    end
  )");
  ScriptedGameMode* mode = Mode("Night");
  EXPECT_EQ(ScriptLog(),
            (std::vector<std::string>{"0.25 " + std::to_string(OptionDropdown::DefaultFor(OptionDropdown::Id::Difficulty)) +
                                      " false"}));
  EXPECT_TRUE(gm->session.gameModeParameters.nightMode);
  EXPECT_EQ(gm->session.gameModeParameters.playerTeam, 1);
  EXPECT_FALSE(Engine().GetOrCreateEnvironment(7).RawGet("ok").IsTruthy());  // difficulty is read-only
  EXPECT_FALSE(mode->enabled());  // spawnDeadActors left false: no per-frame respawning
  mode->OnSurrender();
  ASSERT_TRUE(BattleResult::latest);
  EXPECT_EQ(BattleResult::latest->winningTeam, 0);  // 1 - the player's team (red)
}

TEST_F(ScriptedMode, SpawnDeadActorsSwitchesThePerFrameRespawnOn) {
  AddTextAsset("Respawn", R"(
    behaviour("Respawn")
    function Respawn:on_modify_rules(rules) rules.spawnDeadActors = true end
    function Respawn:awake() table.insert(log, type(self.SpawnDeadActorsOfTeam)) end
  )");
  ScriptedGameMode* mode = Mode("Respawn");
  EXPECT_TRUE(mode->enabled());
  EXPECT_EQ(ScriptLog(), (std::vector<std::string>{"nil"}));  // stored after the behaviour woke
  EXPECT_TRUE(mode->script()->GetSelf().RawGet("SpawnDeadActorsOfTeam").IsFunction());
}

}  // namespace
}  // namespace fp::test
