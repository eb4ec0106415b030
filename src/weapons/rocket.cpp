/*
 * Ties a light to the flight of an exploding projectile, looking it up once at creation and
 * switching it on at launch.
 */
#include "weapons/rocket.h"

namespace fp {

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
  // With other results the light keeps its state.
  if (result == HitResult::Stop || result == HitResult::StopNoDecal)
    if (Light* l = light.get()) l->SetEnabled(false);
  return result;
}

}  // namespace fp
