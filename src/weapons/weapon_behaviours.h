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

class HideOnFire : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("hideTime", hideTime);
    v("weapon", weapon);
  }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  float hideTime = 1.0f;
  Ref<Weapon> weapon;
  Ref<Renderer> targetRenderer;
  TimedAction hideAction;

 private:
  int listener_ = -1;
};

class ActivateWhenAimingWeapon : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weapon", weapon);
    v("invertActivation", invertActivation);
    v("objectToActivate", objectToActivate);
  }
  void LateUpdate() override;

  Ref<Weapon> weapon;
  bool invertActivation = false;
  Ref<GameObject> objectToActivate;
};

class WeaponUser : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    (void)v;
  }
  virtual void ApplyRecoil(const Vector3& recoil) { (void)recoil; }
};

class WeaponEntry;

// The statistic bars of a loadout weapon tile, filled by the loadout screen; the loadout tiles and
// the weapon picker's buttons share it.
class WeaponInfo : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("attackImage", attackImage);
    v("shootSpeedImage", shootSpeedImage);
    v("reloadTimeImage", reloadTimeImage);
    v("spareAmmoImage", spareAmmoImage);
  }
  // Fills the bars with the entry's values / 100; none empties them.
  void Show(const WeaponEntry* entry);
  // The interface sprite of the entry's weapon template (none without a template or weapon).
  static std::shared_ptr<Sprite> SpriteOf(const WeaponEntry* entry);

  Ref<Image> attackImage, shootSpeedImage, reloadTimeImage, spareAmmoImage;
};

}  // namespace fp
