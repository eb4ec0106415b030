/*
 * Damages the living actors in range, except the user, that lie inside a forward cone with no
 * level geometry before their centre.
 */
#include "weapons/airhorn.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "engine/physics/physics.h"
#include "frontend/ingame_ui.h"

namespace fp {

void Airhorn::SwingHit() {
  Actor* u = user();
  const Vector3 origin = transform()->position();
  const Vector3 forward = transform()->forward();
  for (Actor* actor : ActorManager::AliveActorsInRange(origin, range)) {
    if (actor == u) continue;
    const Vector3 toCentre = actor->CenterPosition() - origin;
    const Vector3 dir = toCentre.normalized();
    // The dot of two unit vectors is the cosine of their angle, so the default 0.7 admits about 45
    // degrees either side of forward.
    if (Vector3::Dot(dir, forward) <= dotFov) continue;
    if (Physics::Raycast(origin, dir, toCentre.magnitude(), BLOCK_MASK)) continue;
    // Teammates in the cone are blasted too.
    const bool applied = actor->Damage(u, damage, balanceDamage, false, false, actor->CenterPosition() - dir * 0.5f,
                                       dir, dir * force);
    if (applied && UserIsPlayer()) IngameUi::Hit();
  }
}

}  // namespace fp
