/*
 * The wait comes first and the position is read after it, so a moving object blasts where it is
 * then.
 */
#include "weapons/explode_on_activate.h"

#include "actors/actor_manager.h"
#include "engine/runtime/routine.h"

namespace fp {

void ExplodeOnActivate::OnEnable() {
  StartRoutine([](ExplodeOnActivate* self) -> Routine {
    co_await Wait::Seconds(self->delay);
    ActorManager::Explode(nullptr, self->transform()->position(), self->explosion, self->armorRating, false);
  }(this));
}

}  // namespace fp
