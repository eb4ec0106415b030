#pragma once
// Small components that move the parts around a seat weapon: a sight that swings between an idle
// and an aimed pose as the gunner aims, a hand wheel that turns with the joint it drives, a rocket
// pod whose visible rockets follow the loaded ammunition, objects shown for the seat's active
// weapon, and the HUD dot that shows where a stabilised turret's joints point.
#include <climits>
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "weapons/weapon.h"

namespace fp {

class RocketPodShaderController : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weapon", weapon);
  }
  void Awake() override;
  void Update() override;

  Ref<Weapon> weapon;
  std::shared_ptr<Material> material;
  int cutoffPropertyId = 0;
  int shownAmmo = INT_MIN;
};

}  // namespace fp
