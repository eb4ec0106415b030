#include "world/light_flicker.h"

#include <algorithm>

#include "core/game_manager.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/render/particle_system.h"
#include "engine/render/shader.h"
#include "engine/runtime/time.h"

namespace fp {

// ---- LightFlicker ----

void LightFlicker::Awake() {
  light = Ref<Light>(GetComponent<Light>());
  const float intensity = light ? light->intensity : 0.0f;
  maxIntensity = intensity + flickerAmount;
  minIntensity = intensity - flickerAmount;
}

void LightFlicker::Update() {
  Light* l = light.get();
  if (!l) return;
  l->intensity = Mathf::MoveTowards(l->intensity, random.Range(minIntensity, maxIntensity), Time::deltaTime() * flickerSpeed);
}

}  // namespace fp
