/*
 * Heals living actors in range on a repeating timer; the first round comes one full interval after
 * creation.
 */
#include "weapons/medipack.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"

namespace fp {

void Medipack::OnCreated() {
  RigidbodyProjectile::OnCreated();
  RegisterInvokable("Resupply", [this] { Resupply(); });
  InvokeRepeating("Resupply", RESUPPLY_RATE, RESUPPLY_RATE);
}

void Medipack::Resupply() {
  // Only a successful heal costs lifetime: three in one round take 15 s at the default.
  for (Actor* actor : ActorManager::AliveActorsInRange(transform()->position(), RESUPPLY_RANGE))
    if (actor->ResupplyHealth()) expireTime -= reducedLifetimePerResupply;
}

}  // namespace fp
