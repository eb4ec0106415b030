#include "weapons/rocket.h"

#include "actors/actor.h"
#include "actors/actor_manager.h"
#include "core/smath.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/runtime/time.h"
#include "weapons/throwable_weapon.h"

namespace fp {

// ---- Rocket -------------------------------------------------------------------------------------------

void Rocket::OnCreated() {
  ExplodingProjectile::OnCreated();
  light = GetComponent<Light>();
}

void Rocket::StartTravelling() {
  ExplodingProjectile::StartTravelling();
  if (Light* l = light.get()) l->SetEnabled(true);
}

Projectile::HitResult Rocket::HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  const HitResult result = ExplodingProjectile::HandleHit(ray, hit, countsAsHit);
  if (result == HitResult::Stop || result == HitResult::StopNoDecal)
    if (Light* l = light.get()) l->SetEnabled(false);
  return result;
}

}  // namespace fp
