#pragma once
// A zone that hurts every living soldier inside the unit cube of its transform (local
// coordinates between -0.5 and 0.5 on each axis), per second. The actor registry applies the
// damage every frame while the zone is registered: from REGISTER_DELAY after the zone is
// enabled until it is disabled.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class DamageZone : public MonoBehaviour {
 public:
  static constexpr float REGISTER_DELAY = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("damagePerSecond", damagePerSecond);
    v("balanceDamagePerSecond", balanceDamagePerSecond);
  }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  float damagePerSecond = 1000.0f;
  float balanceDamagePerSecond = 0.0f;
};

}  // namespace fp
