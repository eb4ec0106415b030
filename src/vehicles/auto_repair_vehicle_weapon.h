/*
 * A mounted weapon whose shot repairs its user's vehicle by an amount that is reflected with the
 * base fields.
 */
#pragma once
#include "engine/math/vector3.h"
#include "vehicles/mounted_weapon.h"

namespace fp {

class AutoRepairVehicleWeapon : public MountedWeapon {
 public:
  template <class V>
  void Reflect(V& v) {
    MountedWeapon::Reflect(v);
    v("repairAmount", repairAmount);
  }
  bool Shoot(const Vector3& direction, bool useMuzzleDirection) override;

  float repairAmount = 100.0f;
};

}  // namespace fp
