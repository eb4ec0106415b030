#pragma once
// A weapon. This holds what the game core and the soldiers rely on so far: the echo kinds and
// the armour class of its projectiles, and hiding its models.
#include "engine/object/component.h"
#include "vehicles/vehicle.h"

namespace fp {

class Weapon : public MonoBehaviour {
 public:
  // The echo a shot leaves behind.
  enum class ReflectionSound { Auto = 0, None = 1, Handgun = 2, RifleSmall = 3, RifleLarge = 4, Launcher = 5, Tank = 6 };

  // Hides and shows the weapon's models (a distance-culled bot keeps its weapon hidden).
  virtual void Hide() { hidden = true; }
  virtual void Show() { hidden = false; }
  bool IsHidden() const { return hidden; }
  bool hidden = false;

  // The armour class of the weapon's projectiles.
  Vehicle::ArmorRating projectileArmorRating = Vehicle::ArmorRating::SmallArms;
};

}  // namespace fp
