#pragma once
// The level's time of day and atmosphere.
#include "core/singleton_component.h"
#include "world/time_of_day_atmosphere.h"
#include "engine/object/component.h"

namespace fp {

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
