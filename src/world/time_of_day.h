#pragma once
// The level's time of day and atmosphere.
#include "engine/math/color.h"
#include "core/singleton_component.h"
#include "engine/object/component.h"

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

class TimeOfDay : public SingletonComponent<TimeOfDay> {
 public:
  // The level's time-of-day component, or none (the game manager clears it in halloween matches).
  // At match start: night, editor day or scene day atmosphere, ambient and light records, probes.
  virtual void StartGame() {}
  // Switches the level to its night children and atmosphere.
  virtual void ApplyNight() {}

  using Atmosphere = TimeOfDayAtmosphere;
  // Sets the ambient sky, equator and ground colours, the fog colour and density (and a copy of
  // the skybox material once rendering exists). The last applied atmosphere is kept.
  static void ApplyAtmosphere(const Atmosphere& atmosphere) { appliedAtmosphere = atmosphere; }
  static inline Atmosphere appliedAtmosphere;
};

}  // namespace fp
