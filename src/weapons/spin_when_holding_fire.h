#pragma once
// Small weapon behaviours: the shell-by-shell reload, and components content authors put on weapon
// templates to animate parts from the weapon's state (a barrel spinning while the trigger is held,
// a part hidden for a moment after each shot, an object shown only while aiming), plus the passive
// WeaponUser and WeaponInfo.
#include <memory>

#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "weapons/weapon.h"

namespace fp {

class SpinWhenHoldingFire : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weapon", weapon);
    v("rotation", rotation);
    v("spinUpRate", spinUpRate);
  }
  void Update() override;

  Ref<Weapon> weapon;
  // Euler degrees per second at full spin.
  Vector3 rotation{0, 0, 1000};
  // Spin gained or lost per second.
  float spinUpRate = 1.0f;
  float spin = 0.0f;
};

}  // namespace fp
