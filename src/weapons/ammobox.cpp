/*
 * Refills the ammunition of nearby living actors on a repeating timer that is set up at creation.
 */
#include "weapons/ammobox.h"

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

void Ammobox::OnCreated() {
  RigidbodyProjectile::OnCreated();
  RegisterInvokable("Resupply", [this] { Resupply(); });
  // The name must match the one registered above. Delay and period are equal, so the first refill
  // comes a full interval after creation.
  InvokeRepeating("Resupply", RESUPPLY_RATE, RESUPPLY_RATE);
}

void Ammobox::Resupply() {
  // No team test is made here.
  for (Actor* actor : ActorManager::AliveActorsInRange(transform()->position(), RESUPPLY_RANGE)) actor->ResupplyAmmo();
}

}  // namespace fp
