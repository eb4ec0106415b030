#pragma once
// The special projectile that brings the hostile UFO down: it explodes like any exploding
// projectile, and a hit on a body carrying a Ufo marks the hit on the HUD and damages the UFO.
#include "weapons/exploding_projectile.h"

namespace fp {

class AntiUfoProjectile : public ExplodingProjectile {
 public:
  HitResult HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) override;
  template <class V>
  void Reflect(V& v) {
    ExplodingProjectile::Reflect(v);
  }
};

}  // namespace fp
