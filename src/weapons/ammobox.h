#pragma once
// Ammobox: the thrown ammunition box that refills the living soldiers around it every 3 s.
// Pickups and triggers fire once per level load; only the player's actor collects them.
#include <memory>
#include <string>

#include "core/timed_action.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "weapons/rigidbody_projectile.h"
#include "weapons/weapon_manager.h"

namespace fp {

class Ammobox : public RigidbodyProjectile {
 public:
  static constexpr float RESUPPLY_RATE = 3.0f;
  static constexpr float RESUPPLY_RANGE = 6.0f;

  template <class V>
  void Reflect(V& v) {
    RigidbodyProjectile::Reflect(v);
  }

  void OnCreated() override;
  void Resupply();
};

}  // namespace fp
