#pragma once
// FlareEffect: launched upwards with a random sideways push, it ignites after activationTime,
// then rises on and sinks slowly: drag 0.5 and a lift of 0.92 g once burning, drag 2 whenever it
// moves downwards.
#include "core/singleton_component.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"

namespace fp {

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

}  // namespace fp
