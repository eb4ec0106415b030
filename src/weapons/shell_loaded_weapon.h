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

class ShellLoadedWeapon : public Weapon {
 public:
  template <class V>
  void Reflect(V& v) {
    Weapon::Reflect(v);
    v("aiReloadTimePerShell", aiReloadTimePerShell);
  }

  void Reload(bool overrideHolstered) override;
  // Called by the reload animation each time one shell goes in.
  void LoadShell();

  // Seconds per missing shell of a reload without an animator.
  float aiReloadTimePerShell = 0.4f;
};

}  // namespace fp
