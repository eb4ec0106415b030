#pragma once
// A melee weapon that blasts every soldier in a cone instead of sweeping.
#include "weapons/melee_weapon.h"

namespace fp {

class Airhorn : public MeleeWeapon {
 public:
  // Only level geometry (layer 0) blocks the blast.
  static constexpr int BLOCK_MASK = 1;

  template <class V>
  void Reflect(V& v) {
    MeleeWeapon::Reflect(v);
    v("dotFov", dotFov);
  }
  void SwingHit() override;

  // Cosine of the cone's half angle.
  float dotFov = 0.7f;
};

}  // namespace fp
