/*
 * Runs the base explosion for every hit first, then looks for a Ufo on the struck collider's
 * rigidbody, so a hit on any collider attached to that body counts.
 */
#include "modes/anti_ufo_projectile.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "frontend/ingame_ui.h"
#include "modes/ufo.h"

namespace fp {

Projectile::HitResult AntiUfoProjectile::HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) {
  const HitResult result = ExplodingProjectile::HandleHit(ray, hit, countsAsHit);
  Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  Ufo* ufo = body ? body->GetComponent<Ufo>() : nullptr;
  if (!ufo) return result;
  IngameUi::Hit();
  ufo->Damage();
  return HitResult::Stop;
}

}  // namespace fp
