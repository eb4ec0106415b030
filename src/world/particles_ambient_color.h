#pragma once
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// On a particle system: its start colour follows the scene's ambient and sun colours when it starts.
class ParticlesAmbientColor : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("minAmbienceColor", minAmbienceColor);
    v("weight", weight);
    v("ambientIntensity", ambientIntensity);
    v("sunlightIntensity", sunlightIntensity);
    v("useSunlightRaycast", useSunlightRaycast);
  }

  Color minAmbienceColor{0.05f, 0.05f, 0.05f, 1.0f};
  float weight = 1.0f;
  float ambientIntensity = 1.0f;
  float sunlightIntensity = 1.0f;
  bool useSunlightRaycast = false;

  void Start() override;
  // The colour k after the scene's light, with sun intensity s.
  Color Shade(const Color& k, float s) const;
};

}  // namespace fp
