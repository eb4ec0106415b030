#pragma once
// A stand-alone test car on wheel colliders, driven straight from the engine's raw "Vertical" and
// "Horizontal" axes (not the key bindings and not a seat): front wheels steer, back wheels drive
// or brake, and each wheel mesh follows its collider's contact and spin.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/physics/wheel_collider.h"

namespace fp {

class Transform;

class CarController : public MonoBehaviour {
 public:
  struct WheelData {
    Ref<Transform> wheelTransform;
    Ref<WheelCollider> col;
    Vector3 wheelStartPos;
    float rotation = 0.0f;
  };

  std::vector<Ref<WheelCollider>> WheelColForward;
  std::vector<Ref<WheelCollider>> WheelColBack;
  std::vector<Ref<Transform>> wheelsMeshF;
  std::vector<Ref<Transform>> wheelsMeshB;
  float wheelOffset = 0.1f;
  float wheelRadius = 0.38f;
  float maxAngle = 40.0f;
  float maxAccelerate = 130.0f;
  float maxBrake = 50.0f;
  Ref<Transform> MassCenter;
  std::vector<WheelData> wheelData;

  template <class V>
  void Reflect(V& v) {
    v("WheelColForward", WheelColForward);
    v("WheelColBack", WheelColBack);
    v("wheelsMeshF", wheelsMeshF);
    v("wheelsMeshB", wheelsMeshB);
    v("wheelOffset", wheelOffset);
    v("wheelRadius", wheelRadius);
    v("maxAngle", maxAngle);
    v("maxAccelerate", maxAccelerate);
    v("maxBrake", maxBrake);
    v("MassCenter", MassCenter);
  }
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace fp
