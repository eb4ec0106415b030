/*
 * Runs a match through named triggers: a name is hashed once and offered to every component
 * collected in Awake, starting with "start". Spawning passes the loadout through one shared
 * static: the spawn functions write nextLoadout, and GetLoadout returns it for whichever actor is
 * asked about. The value must therefore be set before the spawn call, and it stays until the next
 * write or the run's reset.
 */
#include "modes/scripted_mode.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "ai/ai_actor_controller.h"
#include "core/game_manager.h"
#include "engine/math/quaternion.h"
#include "engine/runtime/log.h"
#include "engine/runtime/run_reset.h"
#include "engine/scene/find_objects.h"
#include "modes/actor_spawner.h"
#include "modes/battle_result.h"
#include "modes/triggered_component.h"

namespace fp {

void ScriptedMode::Awake() {
  GameModeBase::Awake();
  triggeredComponents.clear();
  for (TriggeredComponent* c : FindObjectsOfType<TriggeredComponent>()) triggeredComponents.emplace_back(c);
}

void ScriptedMode::StartGame() {
  SetupOwnersDefault(false);
  Trigger("start");
}

int ScriptedMode::Trigger(std::string_view name) {
  auto* mode = dynamic_cast<ScriptedMode*>(GameModeBase::instance.get());
  if (!mode) return 0;
  const int hash = TriggeredComponent::TriggerHash(name);
  int handled = 0;
  // A component destroyed since Awake yields null here and is skipped; one created later is not in
  // the list and gets no triggers.
  for (const Ref<TriggeredComponent>& ref : mode->triggeredComponents)
    if (TriggeredComponent* c = ref.get()) handled += c->OnGlobalTrigger(hash) ? 1 : 0;
  return handled;
}

Actor* ScriptedMode::SpawnBot(const Vector3& position, ActorSpawner* spawner) {
  ActorManager* registry = ActorManager::instance.get();
  if (!registry || !spawner) return nullptr;
  const int team = spawner->TeamNumber();
  Actor* bot = nullptr;
  // The first dead bot of the team is reused, so a new actor is created only when every bot of
  // that team is alive.
  for (const Ref<Actor>& ref : registry->actors) {
    Actor* a = ref.get();
    if (a && a->aiControlled && a->team == team && a->dead) {
      bot = a;
      break;
    }
  }
  if (!bot) bot = registry->CreateAIActor(team);
  if (!bot) return nullptr;
  nextLoadout = spawner->loadout;
  SpawnBotActor(bot, position, LoadoutPickStrategyRef{});
  return bot;
}

Actor* ScriptedMode::SpawnPlayer(const Vector3& position, ActorSpawner* spawner) {
  ActorManager* registry = ActorManager::instance.get();
  Actor* player = registry ? registry->player.get() : nullptr;
  if (!player) return nullptr;
  if (!player->dead) {
    Log::Error(PLAYER_ALIVE_MESSAGE);
    return player;
  }
  // Without a spawner the loadout of the previous spawn still applies, as nothing clears it in
  // between.
  if (spawner) nextLoadout = spawner->loadout;
  player->SpawnAt(position, Quaternion::identity());
  return player;
}

const LoadoutSetRef* ScriptedMode::GetLoadout(Actor*) { return &nextLoadout; }

// Subtracting from 1 swaps the sides: a player on team 0 gives the win to team 1, and the reverse.
void ScriptedMode::OnSurrender() { BattleResult::SetWinner(1 - GameManager::PlayerTeam()); }

namespace {
// The run's reset forgets the loadout a script chose for the next match.
const bool kScriptedModeReset = RunReset::Add("ScriptedMode", [] {
  ScriptedMode::nextLoadout = {};
});
}  // namespace

}  // namespace fp
