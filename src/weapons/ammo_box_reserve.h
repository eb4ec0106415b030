#pragma once
// ItemPickup: a small pickup that pops out, bounces to rest and is collected when the player's
// actor walks over it (not during its first PICKUP_DELAY seconds); AmmoBoxReserve refills the
// player's ammunition, TapePickup unlocks the menu music.
// Pickups and triggers fire once per level load; only the player's actor collects them.
#include <memory>
#include <string>

#include "core/timed_action.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "weapons/item_pickup.h"
#include "weapons/proximity_fuze_projectile.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/rigidbody_projectile.h"
#include "weapons/rocket.h"
#include "weapons/timed_detonation.h"
#include "weapons/weapon_manager.h"

namespace fp {

class AmmoBoxReserve : public ItemPickup {
 public:
  bool TryPickUp() override;
};

}  // namespace fp
