#pragma once
// Full-screen fades.
#include "engine/math/color.h"

namespace fp {

class EffectUi {
 public:
  enum class FadeType { FullScreen = 0, Eye = 1, EyeAndFullScreen = 2 };
};

}  // namespace fp
