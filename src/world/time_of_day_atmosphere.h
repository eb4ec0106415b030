#pragma once
// The atmosphere record of the time of day: a plain record, so the game manager can hold one
// without the time-of-day component.
#include "engine/math/color.h"

namespace fp {

// The look of the sky and fog.
struct TimeOfDayAtmosphere {
  Color skyColor{0.5f, 0.6f, 0.8f, 1.0f};
  Color equatorColor{0.4f, 0.4f, 0.4f, 1.0f};
  Color groundColor{0.2f, 0.2f, 0.2f, 1.0f};
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogDensity = 0.0f;

  template <class V>
  void Reflect(V& v) {
    v("skyColor", skyColor);
    v("equatorColor", equatorColor);
    v("groundColor", groundColor);
    v("fogColor", fogColor);
    v("fogDensity", fogDensity);
  }
};

}  // namespace fp
