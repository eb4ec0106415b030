#pragma once
#include "actors/explosion_configuration.h"
#include "engine/object/component.h"
#include "weapons/exploding_projectile.h"

namespace fp {

// Explodes each time its object is switched on, `delay` seconds later, with no source.
class ExplodeOnActivate : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("explosion", explosion);
    v("armorRating", armorRating);
    v("delay", delay);
  }
  void OnEnable() override;

  ExplodingProjectile::ExplosionConfiguration explosion;
  ArmorRating armorRating = ArmorRating::SmallArms;
  float delay = 0.1f;
};

}  // namespace fp
