/*
 * Lets a script steer a match. Awake finds the behaviour on the same object and settles the rules
 * through a record shared with the script. After that, the event overrides fill a record, offer it
 * through Hook and go on to the base mode unless the script takes the event over. Awake has to run
 * first because it fills script_; with no script, the hooks fall through to the base mode.
 */
#include "scripting/scripted_game_mode.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "core/game_mode_parameters.h"
#include "core/options.h"
#include "engine/object/game_object.h"
#include "modes/battle_result.h"
#include "modes/capture_point.h"
#include "scripting/script_engine.h"
#include "scripting/scripted_behaviour.h"
#include "scripting/sgm_actor_died_args.h"
#include "scripting/sgm_loadout_accepted_args.h"
#include "scripting/sgm_point_captured_args.h"
#include "scripting/sgm_spawn_actors_args.h"

namespace fp {

void SgmModifyRulesArgs::CopyFrom(const GameModeParameters& p) {
  noVehicles = p.noVehicles;
  noTurrets = p.noTurrets;
  playerTeam = p.playerTeam;
  nightMode = p.nightMode;
  balance = p.balance;
}

void SgmModifyRulesArgs::CopyTo(GameModeParameters& p) const {
  p.noVehicles = noVehicles;
  p.noTurrets = noTurrets;
  p.playerTeam = playerTeam;
  p.nightMode = nightMode;
  p.balance = balance;
}

ScriptedBehaviour* ScriptedGameMode::script() const { return script_.get(); }

// With no behaviour attached this answers false, so callers need no null check of their own before
// falling back.
template <class R>
bool ScriptedGameMode::Hook(const char* name, const std::shared_ptr<R>& record) {
  ScriptedBehaviour* s = script_.get();
  if (!s) return false;
  return s->CallWith(name, record).IsTruthy();
}

void ScriptedGameMode::Awake() {
  GameModeBase::Awake();
  script_ = gameObject()->GetComponent<ScriptedBehaviour>();
  ScriptedBehaviour* s = script_.get();
  ScriptEngine* engine = ScriptEngine::current();
  if (s && engine && s->luaClass()) {
    // The script may spawn a team's dead actors when it wants (forced).
    Ref<ScriptedGameMode> self(this);
    // Installed before "on_modify_rules" runs, so the script can already find the function there.
    // The closure holds a Ref and checks it on each call, as the script may keep the function
    // longer than the mode lives.
    s->Set("SpawnDeadActorsOfTeam", engine->CreateScriptValue(LuaFunction(
                                        "SpawnDeadActorsOfTeam",
                                        [self](int team) {
                                          if (ScriptedGameMode* m = self.get()) m->GameModeBase::SpawnDeadActorsOfTeam(team, true);
                                        },
                                        {"team"})));
  }
  // Created even without a script or match parameters, so rules() is non-null once Awake has run.
  rules_ = std::make_shared<SgmModifyRulesArgs>();
  GameModeParameters* parameters = GameManager::GameParameters();
  if (parameters) rules_->CopyFrom(*parameters);
  rules_->difficulty = Options::GetDropdown(OptionDropdown::Id::Difficulty);
  if (s) s->CallWith("on_modify_rules", rules_);
  // Has to follow the hook: a script that sets nightMode to true changes the match only through
  // this copy. The difficulty is not written back.
  if (parameters) rules_->CopyTo(*parameters);
  // The component's enabled state doubles as the respawn switch that Update tests.
  SetEnabled(rules_->spawnDeadActors);
}

void ScriptedGameMode::Update() {
  GameModeBase::Update();
  if (enabled()) SpawnDeadActors();
}

void ScriptedGameMode::OnSurrender() {
  GameModeParameters* parameters = GameManager::GameParameters();
  // The other team wins: playerTeam 0 gives 1, and 1 gives 0. Missing parameters count as team 0.
  BattleResult::SetWinner(1 - (parameters ? parameters->playerTeam : 0));
}

void ScriptedGameMode::StartGame() {
  GameModeBase::StartGame();
  ScriptedBehaviour* s = script_.get();
  // The base start has already run by now, so a true result only holds back the default AI actors.
  if (s && s->CallWith("on_start_game").IsTruthy()) return;
  if (ActorManager* registry = ActorManager::instance.get()) registry->CreateDefaultAiActors(true);
}

void ScriptedGameMode::ActorDied(Actor* actor, const Vector3& position, bool silent) {
  auto args = std::make_shared<SgmActorDiedArgs>();
  args->actor = actor;
  args->position = position;
  args->silentKill = silent;
  if (Hook("on_actor_died", args)) return;
  GameModeBase::ActorDied(actor, position, silent);
}

void ScriptedGameMode::CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) {
  auto args = std::make_shared<SgmPointCapturedArgs>();
  args->capturePoint = point;
  // Read from the point at the time of the call; -1 stands in when there is no point.
  args->newOwner = point ? point->owner : -1;
  args->oldOwner = previousOwner;
  args->initialOwner = initial;
  if (Hook("on_point_captured", args)) return;
  GameModeBase::CapturePointChangedOwner(point, previousOwner, initial);
}

void ScriptedGameMode::PlayerAcceptedLoadoutFirstTime() {
  auto args = std::make_shared<SgmLoadoutAcceptedArgs>();
  args->firstTime = true;
  if (Hook("on_loadout_accepted", args)) return;
  GameModeBase::PlayerAcceptedLoadoutFirstTime();
}

void ScriptedGameMode::SpawnActorList(std::vector<Actor*> actors, int team) {
  auto args = std::make_shared<SgmSpawnActorsArgs>();
  // The record gets its own list of references, which leaves the vector intact to be moved into
  // the base call.
  for (Actor* a : actors) args->actorsToSpawn.emplace_back(a);
  args->team = team;
  if (Hook("on_spawn_actors", args)) return;
  GameModeBase::SpawnActorList(std::move(actors), team);
}

}  // namespace fp
