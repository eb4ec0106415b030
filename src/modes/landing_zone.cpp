/*
 * Hides the strip's renderer, registers the strip with its spawn point and picks random points
 * along it.
 */
#include "modes/landing_zone.h"

#include "engine/math/random.h"
#include "engine/render/renderer.h"
#include "modes/spawn_point.h"

namespace fp {

void LandingZone::Awake() {
  if (Renderer* r = GetComponent<Renderer>()) r->SetEnabled(false);
}

void LandingZone::Start() {
  SpawnPoint* t = target.get();
  // Tested once, at start: a target activated later does not get this strip.
  if (t && t->gameObject()->activeInHierarchy()) t->AddLandingZone(this);
}

Vector3 LandingZone::GetLandingPoint() const {
  // The transform's scale sets the reach: an X scale of 20 gives points up to 10 to either side.
  return transform()->TransformPoint(Vector3(Random::Range(-0.5f, 0.5f), 0.0f, 0.0f));
}

}  // namespace fp
