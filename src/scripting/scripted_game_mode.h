#pragma once
// The game mode whose rules a script writes: it sits on the mode's object with a scripted
// behaviour and, at each of its hooks, first calls the script ("on_modify_rules",
// "on_start_game", "on_actor_died", "on_point_captured", "on_loadout_accepted",
// "on_spawn_actors"). A result that is true in the script's sense (neither nil nor false) takes
// the hook over; anything else, a missing method or a failing one, lets the base mode do its work.
// The game-mode tester adds it to a script-driven mode's object.
#include <memory>

#include "modes/game_mode_base.h"
#include "scripting/sgm_modify_rules_args.h"

namespace fp {

class ScriptedBehaviour;

class ScriptedGameMode : public GameModeBase {
 public:
  template <class V>
  void Reflect(V& v) {
    GameModeBase::Reflect(v);
  }

  void Awake() override;
  void Update() override;
  void OnSurrender() override;
  void StartGame() override;
  void ActorDied(Actor* actor, const Vector3& position, bool silent) override;
  void CapturePointChangedOwner(CapturePoint* point, int previousOwner, bool initial) override;
  void PlayerAcceptedLoadoutFirstTime() override;
  void SpawnActorList(std::vector<Actor*> actors, int team) override;

  ScriptedBehaviour* script() const;
  // The rules record the script returned from "on_modify_rules".
  const std::shared_ptr<SgmModifyRulesArgs>& rules() const { return rules_; }

 private:
  // The hook's result is true in the script's sense.
  template <class R>
  bool Hook(const char* name, const std::shared_ptr<R>& record);

  Ref<ScriptedBehaviour> script_;
  std::shared_ptr<SgmModifyRulesArgs> rules_;
};

}  // namespace fp
