#pragma once
// A weapon. This holds what the game core and the soldiers rely on so far: the echo kinds and
// the armour class of its projectiles, and hiding its models.
#include "engine/object/component.h"
#include "vehicles/vehicle.h"

namespace fp {

// The echo a shot leaves behind (Weapon::ReflectionSound); at namespace scope so the sound
// services can declare it without this header.
enum class WeaponReflectionSound : int { Auto = 0, None = 1, Handgun = 2, RifleSmall = 3, RifleLarge = 4, Launcher = 5, Tank = 6 };

class Weapon : public MonoBehaviour {
 public:
  using ReflectionSound = WeaponReflectionSound;

  // Hides and shows the weapon's models (a distance-culled bot keeps its weapon hidden).
  virtual void Hide() { hidden = true; }
  virtual void Show() { hidden = false; }
  bool IsHidden() const { return hidden; }
  bool hidden = false;

  // The armour class of the weapon's projectiles.
  Vehicle::ArmorRating projectileArmorRating = Vehicle::ArmorRating::SmallArms;
};

}  // namespace fp
