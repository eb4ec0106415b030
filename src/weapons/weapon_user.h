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

class WeaponUser : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    (void)v;
  }
  virtual void ApplyRecoil(const Vector3& recoil) { (void)recoil; }
};

}  // namespace fp
