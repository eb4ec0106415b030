#pragma once
// FlareFlicker: the flare's light flickers, fades in over fadeInTime and out between
// fadeOutStartTime and fadeOutEndTime.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Light;

class FlareFlicker : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("flickerAmount", flickerAmount);
    v("flickerSpeed", flickerSpeed);
    v("fadeInTime", fadeInTime);
    v("fadeOutStartTime", fadeOutStartTime);
    v("fadeOutEndTime", fadeOutEndTime);
  }

  void Awake() override;
  void Update() override;

  float flickerAmount = 0.0f;
  float flickerSpeed = 0.0f;
  float fadeInTime = 5.0f;
  float fadeOutStartTime = 45.0f;
  float fadeOutEndTime = 55.0f;
  float startTime = 0.0f;
  float maxIntensity = 0.0f;
  float minIntensity = 0.0f;
  Ref<Light> light;
};

}  // namespace fp
