#include "modes/game_mode_base.h"

#include "actors/actor.h"
#include "actors/actor_controller.h"

namespace fp {

const LoadoutSetRef* GameModeBase::GetLoadout(Actor* actor) {
  ActorController* c = actor ? actor->controller.get() : nullptr;
  return c ? c->GetLoadout() : nullptr;
}

}  // namespace fp
