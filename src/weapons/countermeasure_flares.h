#pragma once
// The visible side of a vehicle's countermeasures (the protection itself is a timed state of the
// vehicle that trackers and missiles read; flares are never targets):
// - FlareEffect: launched upwards with a random sideways push, it ignites after activationTime,
//   then rises on and sinks slowly: drag 0.5 and a lift of 0.92 g once burning, drag 2 whenever it
//   moves downwards.
// - FlareFlicker: the flare's light flickers, fades in over fadeInTime and out between
//   fadeOutStartTime and fadeOutEndTime.
// - IRFlaresRenderer: the hook night vision switches; it draws nothing differently.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

class Light;
class Material;
class Mesh;
class Rigidbody;

class FlareEffect : public MonoBehaviour {
 public:
  static constexpr float BURNING_DRAG = 0.5f;
  static constexpr float FALLING_DRAG = 2.0f;
  // Share of gravity a burning flare is lifted by.
  static constexpr float LIFT = 0.92f;

  template <class V>
  void Reflect(V& v) {
    v("launchSpeed", launchSpeed);
    v("launchRandomHorizontalSpeed", launchRandomHorizontalSpeed);
    v("activationTime", activationTime);
    v("activatedObject", activatedObject);
  }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  // Ignition: shows the activated object and sets the burning drag.
  void Activate();

  float launchSpeed = 20.0f;
  float launchRandomHorizontalSpeed = 5.0f;
  float activationTime = 0.3f;
  Ref<GameObject> activatedObject;
  bool activated = false;
  Ref<Rigidbody> body;
};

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

class IRFlaresRenderer : public SingletonComponent<IRFlaresRenderer, SingletonRule::LastWins> {
 public:
  template <class V>
  void Reflect(V& v) {
    v("drawFlares", drawFlares);
  }
  // Night vision turns the infra-red drawing of flares on and off.
  static void SetFlareRenderingEnabled(bool enabled);

  bool drawFlares = false;
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
};

}  // namespace fp
