/*
 * Makes a light flicker by moving its intensity each frame towards a freshly drawn target. Awake
 * fixes the range around the starting intensity, and Update stays inside it by small steps.
 */
#include "world/light_flicker.h"

#include <algorithm>

#include "engine/runtime/time.h"

namespace fp {

void LightFlicker::Awake() {
  light = Ref<Light>(GetComponent<Light>());
  const float intensity = light ? light->intensity : 0.0f;
  maxIntensity = intensity + flickerAmount;
  minIntensity = intensity - flickerAmount;
}

void LightFlicker::Update() {
  Light* l = light.get();
  if (!l) return;
  // The step is capped by time: at speed 5 and a 0.02 s frame the intensity moves at most 0.1.
  l->intensity = Mathf::MoveTowards(l->intensity, random.Range(minIntensity, maxIntensity), Time::deltaTime() * flickerSpeed);
}

}  // namespace fp
