#pragma once
// A weapon. This holds what the game core relies on so far: the echo kinds.
#include "engine/object/component.h"

namespace fp {

class Weapon : public MonoBehaviour {
 public:
  // The echo a shot leaves behind.
  enum class ReflectionSound { Auto = 0, None = 1, Handgun = 2, RifleSmall = 3, RifleLarge = 4, Launcher = 5, Tank = 6 };
};

}  // namespace fp
