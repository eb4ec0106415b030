#pragma once
// A vehicle. This holds what the game core, the soldiers and the explosions rely on so far:
// vehicles placed in a level are found and removed at match start, and a vehicle takes damage
// from hits whose armour class reaches its own.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Actor;

class Vehicle : public MonoBehaviour {
 public:
  // The armour class of a projectile or explosion, and the lowest class that damages a target.
  enum class ArmorRating { SmallArms = 0, HeavyArms = 1, AntiTank = 2 };

  template <class V>
  void Reflect(V& v) {
    v("armorDamagedBy", armorDamagedBy);
  }

  // A hit of this class damages the vehicle.
  bool IsDamagedByRating(ArmorRating rating) const {
    return static_cast<int>(rating) >= static_cast<int>(armorDamagedBy);
  }
  // The vehicle's damage entry.
  virtual void Damage(Actor* source, float damage) { (void)source, (void)damage; }

  // The lowest class that damages this vehicle.
  ArmorRating armorDamagedBy = ArmorRating::HeavyArms;
};

FP_REFLECT_ENUM(Vehicle::ArmorRating, SmallArms, HeavyArms, AntiTank)

}  // namespace fp
