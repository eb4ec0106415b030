#pragma once
// The level's time of day: its match-start and night hooks are empty today; ApplyAtmosphere sets
// the scene's ambient colours and fog.
#include "core/singleton_component.h"
#include "world/time_of_day_atmosphere.h"
#include "engine/object/component.h"

namespace fp {

class TimeOfDay : public SingletonComponent<TimeOfDay, SingletonRule::LastWins> {
 public:
  // The level's time-of-day component, or none (the game manager clears it in halloween matches).
  // Match start; empty today (the level keeps the lighting it was built with).
  virtual void StartGame() {}
  // Night; empty today.
  virtual void ApplyNight() {}

  using Atmosphere = TimeOfDayAtmosphere;
  // Sets the scene's ambient sky, equator and ground colours and its fog colour and density. The
  // record has no skybox material, so the sky stays as it is.
  static void ApplyAtmosphere(const Atmosphere& atmosphere);
};

}  // namespace fp
