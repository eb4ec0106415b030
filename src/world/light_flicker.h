#pragma once
#include "engine/math/random.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/light.h"

namespace fp {

// On a light: its intensity wanders towards random values around the intensity it was made with.
class LightFlicker : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("flickerAmount", flickerAmount);
    v("flickerSpeed", flickerSpeed);
  }

  float flickerAmount = 0.2f;
  float flickerSpeed = 5.0f;
  float maxIntensity = 1.0f;
  float minIntensity = 1.0f;
  Ref<Light> light;
  // The flicker's own random stream: a lamp leaves the game's shared stream (and so the course of
  // a match) alone.
  RandomGenerator random{0x11c4u};

  void Awake() override;
  void Update() override;
};

}  // namespace fp
