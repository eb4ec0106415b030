#pragma once
// Two seat weapons whose shot fires nothing: the horn sounds (and, when loud, marks its user for
// a while) and the auto-repair weapon mends the user's vehicle.
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "vehicles/mounted_weapon.h"

namespace fp {

class CarHorn : public MountedWeapon {
 public:
  static constexpr float HIGHLIGHT_TIME = 4.0f;
  bool Shoot(const Vector3& direction, bool useMuzzleDirection) override;
};

}  // namespace fp
