/*
 * Registers the component types folder by folder, actors first and player last, by calling each
 * folder's own registration function.
 */
#include "core/game_startup.h"

#include "actors/actor_components.h"
#include "frontend/frontend_components.h"
#include "player/player_components.h"
#include "weapons/weapon_components.h"
#include "world/world_components.h"

namespace fp {

void StartGameLibrary() {
  RegisterActorComponents();
  RegisterWorldComponents();
  RegisterWeaponComponents();
  RegisterFrontendComponents();
  RegisterPlayerComponents();
}

}  // namespace fp
