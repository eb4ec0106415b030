/*
 * Blacks out the scene's sun around a single camera's render. Between OnEnable and OnDisable it
 * listens to the pre-cull and post-render events; the first saves the sun's colour and the second
 * puts it back, with sunLight and savedSunColor carrying the state between them.
 */
#include "world/fp_light_intensity.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/runtime/time.h"

namespace fp {

void FPLightIntensity::OnEnable() {
  // The event reports every camera, so the handler compares game objects and reacts only to the
  // camera on this one.
  preCullListener_ = Camera::onPreCull().AddListener([this](Camera* c) {
    if (c && c->gameObject() == gameObject()) OnPreCull();
  });
  postRenderListener_ = Camera::onPostRender().AddListener([this](Camera* c) {
    if (c && c->gameObject() == gameObject()) OnPostRender();
  });
}

void FPLightIntensity::OnDisable() {
  Camera::onPreCull().RemoveListener(preCullListener_);
  Camera::onPostRender().RemoveListener(postRenderListener_);
  preCullListener_ = postRenderListener_ = -1;
}

void FPLightIntensity::OnPreCull() {
  if (!isInShadow) return;
  GameManager* gm = GameManager::instance.get();
  sunLight = gm ? gm->sceneSunlight : Ref<Light>();
  if (Light* sun = sunLight.get()) {
    // Must be read before the light turns black, since OnPostRender restores from this copy.
    savedSunColor = sun->color;
    sun->color = Color::black();
  }
}

void FPLightIntensity::OnPostRender() {
  if (!isInShadow) return;
  if (Light* sun = sunLight.get()) sun->color = savedSunColor;
}

}  // namespace fp
