#include "modes/game_mode_base.h"

#include <algorithm>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "ai/order_manager.h"
#include "ai/squad.h"

namespace fp {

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
