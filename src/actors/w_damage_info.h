/*
 * Carries the amounts, kind and geometry of a hit as plain values, which Reflect hands to a
 * visitor by name.
 */
#pragma once
// One hit as scripts see it.
#include "engine/math/vector3.h"

namespace fp {

struct WDamageInfo {
  float healthDamage = 0.0f;
  float balanceDamage = 0.0f;
  bool isSplashDamage = false;
  bool isPiercing = false;
  bool isScripted = false;
  Vector3 point;
  Vector3 direction;
  Vector3 impactForce;

  template <class V>
  void Reflect(V& v) {
    // These strings are the names a visitor sees, so renaming a field need not change them.
    v("healthDamage", healthDamage);
    v("balanceDamage", balanceDamage);
    v("isSplashDamage", isSplashDamage);
    v("isPiercing", isPiercing);
    v("isScripted", isScripted);
    v("point", point);
    v("direction", direction);
    v("impactForce", impactForce);
  }
};

}  // namespace fp
