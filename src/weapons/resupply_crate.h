#pragma once
// ResupplyCrate: refills ammunition and health of every soldier in range every 3 s.
// Pickups and triggers fire once per level load; only the player's actor collects them.
#include <memory>
#include <string>

#include "core/timed_action.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "weapons/proximity_fuze_projectile.h"
#include "weapons/remote_detonated_projectile.h"
#include "weapons/rigidbody_projectile.h"
#include "weapons/rocket.h"
#include "weapons/timed_detonation.h"
#include "weapons/weapon_manager.h"

namespace fp {

class ResupplyCrate : public MonoBehaviour {
 public:
  static constexpr float RESUPPLY_PERIOD_TIME = 3.0f;

  template <class V>
  void Reflect(V& v) {
    v("range", range);
  }

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Resupply();

  float range = 3.0f;
};

}  // namespace fp
