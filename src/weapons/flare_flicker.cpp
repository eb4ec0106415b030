/*
 * Awake takes the light's own intensity as the middle of the flicker band; Update then moves
 * towards a random value in that band and scales the result by both fades.
 */
#include "weapons/flare_flicker.h"

#include "engine/math/mathf.h"
#include "engine/math/random.h"
#include "engine/render/light.h"
#include "engine/runtime/time.h"

namespace fp {

void FlareFlicker::Awake() {
  light = GetComponent<Light>();
  startTime = Time::time();
  const float intensity = light ? light->intensity : 0.0f;
  maxIntensity = intensity + flickerAmount;
  minIntensity = intensity - flickerAmount;
}

void FlareFlicker::Update() {
  Light* l = light.get();
  if (!l) return;
  const float age = Time::time() - startTime;
  // The ends are swapped to make the ramp fall: by default 1 until 45 s, 0.5 at 50 s, 0 from 55 s.
  const float fadeOut = Mathf::InverseLerp(fadeOutEndTime, fadeOutStartTime, age);
  const float fadeIn = Mathf::InverseLerp(0.0f, fadeInTime, age);
  const float flickered =
      Mathf::MoveTowards(l->intensity, Random::Range(minIntensity, maxIntensity), flickerSpeed * Time::deltaTime());
  l->intensity = fadeOut * fadeIn * flickered;
}

}  // namespace fp
