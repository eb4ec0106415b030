#include "world/time_of_day.h"

#include "engine/render/light.h"

namespace fp {

void TimeOfDay::ApplyAtmosphere(const Atmosphere& atmosphere) {
  RenderSettings::ambientSkyColor = atmosphere.skyColor;
  RenderSettings::ambientEquatorColor = atmosphere.equatorColor;
  RenderSettings::ambientGroundColor = atmosphere.groundColor;
  RenderSettings::fogColor = atmosphere.fogColor;
  RenderSettings::fogDensity = atmosphere.fogDensity;
}

}  // namespace fp
