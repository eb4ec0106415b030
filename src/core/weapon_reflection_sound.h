#pragma once
// The echo a shot leaves behind (Weapon::ReflectionSound): a record of the sound services, which
// play the echo for each kind, and of the weapons, which carry one.
#include "engine/object/reflect.h"

namespace fp {

enum class WeaponReflectionSound : int { Auto = 0, None = 1, Handgun = 2, RifleSmall = 3, RifleLarge = 4, Launcher = 5, Tank = 6 };
FP_REFLECT_ENUM(WeaponReflectionSound, Auto, None, Handgun, RifleSmall, RifleLarge, Launcher, Tank)

}  // namespace fp
