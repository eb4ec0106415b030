/*
 * Launches the physics body once along its forward axis, then only watches the clock. Neither
 * override calls the Projectile version, so that base work doesn't run here.
 */
#include "weapons/rigidbody_projectile.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "weapons/throwable_weapon.h"

namespace fp {

void RigidbodyProjectile::OnCreated() {
  if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetVelocity(transform()->forward() * configuration.speed);
}

void RigidbodyProjectile::FrameStep() {
  if (InFlight() && Time::time() > expireTime) Destroy(gameObject());
}

}  // namespace fp
