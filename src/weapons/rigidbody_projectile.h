#pragma once
// RigidbodyProjectile: a projectile the physics engine flies, destroyed when its lifetime ends.
#include <vector>

#include "actors/actor_stance.h"
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "weapons/exploding_projectile.h"

namespace fp {

class RigidbodyProjectile : public Projectile {
 public:
  template <class V>
  void Reflect(V& v) {
    Projectile::Reflect(v);
  }
  // Sets the body moving (in place of the projectile's creation step).
  void OnCreated() override;
  // Destroys the object once its lifetime (from the launch) has passed.
  void FrameStep() override;
};

}  // namespace fp
