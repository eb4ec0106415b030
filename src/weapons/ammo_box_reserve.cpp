/*
 * Resupplies the player's actor, failing without one or when ResupplyAmmo returns false.
 */
#include "weapons/ammo_box_reserve.h"

#include <cmath>

#include "actors/actor.h"

namespace fp {

bool AmmoBoxReserve::TryPickUp() {
  Actor* player = PlayerActor();
  return player && player->ResupplyAmmo();
}

}  // namespace fp
