#include "modes/game_mode_base.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "ai/order_manager.h"
#include "ai/squad.h"

namespace fp {

void BattleResult::SetWinner(int team) {
  latest = std::make_unique<BattleResult>();
  latest->winningTeam = team;
}

void BattleResult::AppendBattalionResult(int blue, int red) {
  if (!latest) return;
  latest->gameModeSupportsBattalions = true;
  latest->remainingBattalions = {blue, red};
}

bool BattleResult::HasResult() { return latest != nullptr; }

void BattleResult::PopResult() { latest.reset(); }

// Interface stubs: the wave, layout and victory behaviour is filled in with the real game modes.
void GameModeBase::Awake() { SingletonComponent::Awake(); }
void GameModeBase::StartGame() {}
void GameModeBase::PlayerAcceptedLoadoutFirstTime() {}
void GameModeBase::CapturePointChangedOwner(CapturePoint*, int, bool) {}
int GameModeBase::TimeToPlayerRespawn() { return 0; }
bool GameModeBase::ShowRemainingTimeToPlayerSpawn() { return true; }
void GameModeBase::SpawnDeadActorsOfTeam(int, bool) {}
void GameModeBase::SpawnActorList(std::vector<Actor*>, int) {}
void GameModeBase::Win(int team) { BattleResult::SetWinner(team); }
void GameModeBase::SetupDefaultLevelLayout() {}
GameModeLevelLayout* GameModeBase::FindLevelLayout(GameModeType) { return nullptr; }
void GameModeBase::ApplyLevelLayout(GameModeLevelLayout*) {}
void GameModeBase::SetupOwnersDefault(bool) {}
void GameModeBase::SetupOwnersAttackDefend(int, int, int) {}
void GameModeBase::OpenLoadoutWhileDeadAfterDelay(float) {}
void GameModeBase::OpenLoadoutWhileDead() {}
void GameModeBase::StartRecurringSpawnWave() {}
void GameModeBase::SpawnDeadActors() {}
void GameModeBase::ForceSpawnDeadActors() {}
void GameModeBase::SpawnBotActor(Actor*, const Vector3&, const LoadoutPickStrategyRef&) {}
Vehicle* GameModeBase::GetAvailableVehicleForAttack(int, Order*, SpawnPoint*&) { return nullptr; }
float GameModeBase::ElapsedTime() const { return 0.0f; }

void GameModeBase::SetupOrders() { OrderManager::SetupDefaultOrders(true, true, true, true); }

std::vector<Squad*> GameModeBase::CreateAiSquads(const std::vector<Actor*>& actors, int squadSize, SpawnPoint* point) {
  std::vector<Squad*> squads;
  std::vector<ActorController*> members;
  const size_t size = static_cast<size_t>(std::max(1, squadSize));
  auto form = [&] {
    if (members.empty()) return;
    Squad* squad = Squad::Create(members, point);
    squad->SetRandomFormation();
    squads.push_back(squad);
    members.clear();
  };
  for (Actor* a : actors) {
    if (!a || !a->aiControlled || !a->controller) continue;
    members.push_back(a->controller.get());
    if (members.size() == size) form();
  }
  form();
  return squads;
}

const LoadoutSetRef* GameModeBase::GetLoadout(Actor* actor) {
  ActorController* c = actor ? actor->controller.get() : nullptr;
  return c ? c->GetLoadout() : nullptr;
}

}  // namespace fp
