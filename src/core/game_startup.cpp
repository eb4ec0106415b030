#include "core/game_startup.h"

#include "actors/actor_components.h"
#include "world/world_components.h"

namespace fp {

void StartGameLibrary() {
  RegisterActorComponents();
  RegisterWorldComponents();
}

}  // namespace fp
