/*
 * Declares a component that shows a weapon's ammo count in a Text.
 */
#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

namespace fp {

class Weapon;

class AmmoCountUiText : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("spareAmmo", spareAmmo);
    v("weapon", weapon);
  }
  void Start() override;
  void LateUpdate() override;

  // True shows the weapon's spareAmmo, false its ammo.
  bool spareAmmo = false;
  // Filled in by Start and not reflected.
  Ref<Text> text;
  Ref<Weapon> weapon;
};

}  // namespace fp
