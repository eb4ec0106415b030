#pragma once
// Small lighting components of a map: particle colours that follow the scene's ambient and sun
// colours, the sun switched off for the first-person camera while the player stands in shadow,
// flickering lights and a blinking emission.
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/math/random.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "world/material_target.h"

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

// On the first-person camera: while isInShadow, the scene's sun is black for this camera's render
// only; other cameras see it as usual.
class FPLightIntensity : public MonoBehaviour {
 public:
  Ref<Light> sunLight;
  Color savedSunColor;
  // Written every frame by the player's controller: the point before the camera is not in sunlight.
  bool isInShadow = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnPreCull();
  void OnPostRender();

 private:
  int preCullListener_ = -1;
  int postRenderListener_ = -1;
};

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

// A light that blinks: off for offTime, on for onTime, and so on; the target slot's emission
// colour shows the state (onColor or offColor).
class EmissionBlink : public MonoBehaviour {
 public:
  static inline int EMISSION_COLOR_ID = -1;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("onColor", onColor);
    v("offColor", offColor);
    v("onTime", onTime);
    v("offTime", offTime);
  }

  MaterialTarget target;
  Color onColor = Color::white();
  Color offColor = Color::black();
  float onTime = 1.0f;
  float offTime = 1.0f;
  TimedAction blinkTimer{1.0f};
  bool isOn = false;

  void Start() override;
  void Update() override;
  void SetState(bool on);

 private:
  void ShowState();
};

}  // namespace fp
