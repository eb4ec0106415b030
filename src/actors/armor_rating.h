#pragma once
// The armour class of a projectile or explosion, and the lowest class that damages a target
// (`ArmorRating`): soldiers, weapons, projectiles and vehicles all carry one.
#include "engine/object/reflect.h"

namespace fp {

enum class ArmorRating { SmallArms = 0, HeavyArms = 1, AntiTank = 2 };

FP_REFLECT_ENUM(ArmorRating, SmallArms, HeavyArms, AntiTank)

}  // namespace fp
