#pragma once
// Items switched on and off instead of fired: ToggleableItem shows its `activatedObject` while on
// and allows one change per `cooldown` unless forced; it is never drawn or put away like a weapon.

#include "weapons/weapon.h"

namespace fp {

class ToggleableItem : public Weapon {
 public:
  template <class V>
  void Reflect(V& v) {
    Weapon::Reflect(v);
    v("activatedObject", activatedObject);
    v("cooldown", cooldown);
    v("isToggledOn", isToggledOn);
  }

  void CullFpsObjects() override {}
  void Unholster() override {}
  void Holster() override {}
  void Drop() override;
  bool IsToggleable() const override { return true; }

  virtual void Toggle(bool force);
  virtual void ToggleEnable();
  virtual void ToggleDisable();

  Ref<GameObject> activatedObject;
  // Seconds between toggles.
  float cooldown = 0.5f;
  bool isToggledOn = false;
  TimedAction toggleCooldownAction{0.0f};
};

}  // namespace fp
