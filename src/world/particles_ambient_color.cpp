/*
 * Tints a particle system's start colour once, when the component starts, by multiplying it with
 * the scene's ambient and sun light.
 */
#include "world/particles_ambient_color.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/render/particle_system.h"

namespace fp {

Color ParticlesAmbientColor::Shade(const Color& k, float s) const {
  GameManager* gm = GameManager::instance.get();
  Color ambient = gm ? gm->sceneAmbientColor : Color::black();
  const Color sun = gm ? gm->sceneSunlightColor : Color::black();
  ambient.r = std::max(ambient.r, minAmbienceColor.r);
  ambient.g = std::max(ambient.g, minAmbienceColor.g);
  ambient.b = std::max(ambient.b, minAmbienceColor.b);
  ambient = ambient * ambientIntensity;
  // weight blends between the untouched colour at 0 and the fully lit one at 1; at 0.5 a lit
  // factor of 0.2 leaves 0.6 of k.
  return Color::Lerp(k, k * (ambient + s * sun), weight);
}

void ParticlesAmbientColor::Start() {
  float s = sunlightIntensity;
  // Out of the sun only the sun term drops out; the ambient part still colours the particles.
  if (useSunlightRaycast && !GameManager::IsInSunlight(transform()->position())) s = 0.0f;
  if (ParticleSystem* ps = GetComponent<ParticleSystem>()) ps->startColor = Shade(ps->startColor, s);
}

}  // namespace fp
