#pragma once
// A weapon. This holds what the game core relies on so far: the echo kinds.
#include "engine/object/component.h"

namespace fp {

// The echo a shot leaves behind (Weapon::ReflectionSound); at namespace scope so the sound
// services can declare it without this header.
enum class WeaponReflectionSound : int { Auto = 0, None = 1, Handgun = 2, RifleSmall = 3, RifleLarge = 4, Launcher = 5, Tank = 6 };

class Weapon : public MonoBehaviour {
 public:
  using ReflectionSound = WeaponReflectionSound;
};

}  // namespace fp
