#pragma once
// The damage, push and their fall-off over distance of one explosion.
#include "engine/math/animation_curve.h"

namespace fp {

struct ExplosionConfiguration {
  static constexpr const char* TYPE_NAME = "ExplosionConfiguration";
  // Health and balance damage at the centre.
  float damage = 300.0f;
  float balanceDamage = 300.0f;
  // Factor on the damage dealt to actors on foot.
  float infantryDamageMultiplier = 1.0f;
  // Push given to bodies in range.
  float force = 500.0f;
  float damageRange = 6.0f;
  // Factors over distance / range, read between 0 and 1; set on the template.
  AnimationCurve damageFalloff;
  float balanceRange = 9.0f;
  AnimationCurve balanceFalloff;

  template <class V>
  void Reflect(V& v) {
    v("damage", damage);
    v("balanceDamage", balanceDamage);
    v("infantryDamageMultiplier", infantryDamageMultiplier);
    v("force", force);
    v("damageRange", damageRange);
    v("damageFalloff", damageFalloff);
    v("balanceRange", balanceRange);
    v("balanceFalloff", balanceFalloff);
  }
};

}  // namespace fp
