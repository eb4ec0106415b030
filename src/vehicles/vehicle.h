#pragma once
// A vehicle. This holds what the game core relies on so far: vehicles placed in a level are
// found and removed at match start.
#include "engine/object/component.h"

namespace fp {

class Vehicle : public MonoBehaviour {
 public:
  // The armour class of a projectile or explosion, and the lowest class that damages a target.
  enum class ArmorRating { SmallArms = 0, HeavyArms = 1, AntiTank = 2 };
};

}  // namespace fp
