#pragma once
// Thrown weapons and what they throw. A ThrowableWeapon fires by playing its throw animation, whose
// release calls SpawnThrowable (without an animator the item leaves at once); the next item comes
// from spare at once.

#include "weapons/weapon.h"

namespace fp {

class ThrowableWeapon : public Weapon {
 public:
  static const int THROW_PARAMETER_HASH;

  template <class V>
  void Reflect(V& v) {
    Weapon::Reflect(v);
  }

  void Unholster() override;
  bool CanFire() override;
  void Fire(const Vector3& direction, bool useMuzzleDirection) override;
  bool Resupply() override;
  // The throw animation's release: the item leaves along the muzzles' own directions.
  void SpawnThrowable();

  // A throw animation is running.
  bool throwing = false;
};

}  // namespace fp
