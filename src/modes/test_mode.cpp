/*
 * Ties spawning to the player. Dead soldiers come to SpawnActorList from the per-frame sweep and
 * from the first accepted loadout, and the list is dropped unless it holds the player with a spawn
 * point selected. A bot that dies alone therefore waits for him.
 */
#include "modes/test_mode.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "ai/squad.h"
#include "core/game_manager.h"
#include "engine/math/quaternion.h"
#include "modes/battle_result.h"
#include "modes/spawn_point.h"

namespace fp {

void TestMode::Start() {
  if (ActorManager* registry = ActorManager::instance.get())
    for (const Ref<SpawnPoint>& sp : registry->spawnPoints)
      if (SpawnPoint* p = sp.get()) p->SetOwner(GameManager::PlayerTeam(), false);
}

void TestMode::Update() { SpawnDeadActors(); }

void TestMode::StartGame() {
  GameModeBase::StartGame();
  if (ActorManager* registry = ActorManager::instance.get()) registry->InitializeAiActors(1, 0);
}

void TestMode::PlayerAcceptedLoadoutFirstTime() {
  GameModeBase::PlayerAcceptedLoadoutFirstTime();
  SpawnDeadActorsOfTeam(GameManager::PlayerTeam(), true);
}

void TestMode::SpawnActorList(std::vector<Actor*> actors, int team) {
  if (!ActorManager::RandomSpawnPointForTeam(team)) return;
  // A living player is not in the list of the dead, so the search fails and the bots keep waiting.
  auto first = std::find_if(actors.begin(), actors.end(), [](Actor* a) { return a && !a->aiControlled; });
  if (first == actors.end()) return;
  Actor* player = *first;
  // Taken out of the list so that the loop below does not spawn him a second time.
  actors.erase(first);
  ActorController* playerController = player->controller.get();
  SpawnPoint* point = playerController ? playerController->SelectedSpawnPoint() : nullptr;
  if (!point) return;
  player->SpawnAt(point->GetSpawnPosition(), Quaternion::identity());
  Squad* squad = playerController->GetSquad();
  for (Actor* a : actors) {
    if (!a) continue;
    a->SpawnAt(point->GetSpawnPosition(), Quaternion::identity());
    ActorController* c = a->controller.get();
    if (!c) continue;
    // A player without a squad yet gets one, so his bots have a squad to join.
    if (!squad) squad = Squad::Create({playerController});
    squad->AddMember(c);
  }
}

// The other side wins: player team 0 gives 1 - 0 = 1, player team 1 gives 0.
void TestMode::OnSurrender() { BattleResult::SetWinner(1 - GameManager::PlayerTeam()); }

}  // namespace fp
