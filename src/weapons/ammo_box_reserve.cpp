#include "weapons/ammo_box_reserve.h"

#include <cmath>

#include "actors/actor.h"
#include "actors/actor_controller.h"
#include "actors/actor_manager.h"
#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/renderer.h"
#include "engine/runtime/log.h"
#include "engine/runtime/time.h"
#include "weapons/weapon.h"

namespace fp {

bool AmmoBoxReserve::TryPickUp() {
  Actor* player = PlayerActor();
  return player && player->ResupplyAmmo();
}

}  // namespace fp
