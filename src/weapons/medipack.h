#pragma once
// A thrown pack that heals the soldiers around it every 3 s, each heal shortening its life.
#include "weapons/rigidbody_projectile.h"

namespace fp {

class Medipack : public RigidbodyProjectile {
 public:
  // Seconds between heals, and the heal's reach in metres.
  static constexpr float RESUPPLY_RATE = 3.0f;
  static constexpr float RESUPPLY_RANGE = 6.0f;

  template <class V>
  void Reflect(V& v) {
    RigidbodyProjectile::Reflect(v);
    v("reducedLifetimePerResupply", reducedLifetimePerResupply);
  }

  void OnCreated() override;
  // One round of heals (called by name every RESUPPLY_RATE seconds).
  void Resupply();

  // Seconds the pack's life shortens for each soldier it heals.
  float reducedLifetimePerResupply = 5.0f;
};

}  // namespace fp
