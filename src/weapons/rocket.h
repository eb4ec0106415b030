/*
 * Declares a rocket that adds a light to the exploding projectile's creation, launch and hit
 * steps, running the base step first in each.
 */
#pragma once
// Rocket: a pooled exploding projectile whose light burns while it flies.
#include <vector>

#include "actors/actor_stance.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "weapons/exploding_projectile.h"

namespace fp {

class Rocket : public ExplodingProjectile {
 public:
  template <class V>
  void Reflect(V& v) {
    ExplodingProjectile::Reflect(v);
  }
  ArmorRating DefaultArmorRating() const override { return ArmorRating::AntiTank; }
  void OnCreated() override;
  void StartTravelling() override;
  HitResult HandleHit(const Ray& ray, const RaycastHit& hit, bool& countsAsHit) override;

  // Filled by OnCreated; an object without a Light leaves it empty, hence the tests before use.
  Ref<Light> light;
};

}  // namespace fp
