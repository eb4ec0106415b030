#pragma once
// Rotor blades. After every frame's update a Rotor turns by rotationSpeed (degrees per second per
// axis) times the engine power of the vehicle above it; with both renderers set, the blurred disc
// shows above BLUR_POWER and the solid blades below it (kept for their shadow above it when
// renderSolidRendererShadow is set).
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Renderer;
class Vehicle;

class Rotor : public MonoBehaviour {
 public:
  static constexpr float BLUR_POWER = 0.8f;

  template <class V>
  void Reflect(V& v) {
    v("rotationSpeed", rotationSpeed);
    v("solidRotorRenderer", solidRotorRenderer);
    v("blurredRotorRenderer", blurredRotorRenderer);
    v("renderSolidRendererShadow", renderSolidRendererShadow);
  }

  void Awake() override;
  void LateUpdate() override;

  Vector3 rotationSpeed{0.0f, 0.0f, 1000.0f};
  Ref<Renderer> solidRotorRenderer, blurredRotorRenderer;
  bool renderSolidRendererShadow = true;
  Ref<Vehicle> vehicle;
  bool hasBothRenderers = false;
};

}  // namespace fp
