#pragma once
// Lock-on of a weapon. This holds what the weapon relies on so far: being told of its equip.
#include "engine/object/component.h"

namespace fp {

class Weapon;

class TargetTracker : public MonoBehaviour {
 public:
  // The weapon carrying this tracker was equipped by an actor.
  virtual void OnEquip(Weapon* weapon) { (void)weapon; }
  // Whether the lock allows the weapon to fire now.
  virtual bool CanFire() const { return true; }
};

}  // namespace fp
