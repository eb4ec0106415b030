#pragma once
// A ray-cast suspension wheel of an arcade car. The car's physics step asks it to cast its ray
// (UpdateWheel); a hit sets the load, the spring-and-damper acceleration to apply at the contact
// and the model's height. A miss leaves the last model position and acceleration but the wheel
// no longer touches the ground, so it adds nothing. Every frame the model spins with the speed
// and steers with the driver's input.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"

namespace fp {

class Vehicle;

class CarWheel : public MonoBehaviour {
 public:
  // Units per second the model's steering follows the driver's input.
  static constexpr float STEER_SPEED = 5.0f;
  static constexpr int GROUND_MASK = 1;

  template <class V>
  void Reflect(V& v) {
    v("suspensionHeight", suspensionHeight);
    v("wheelRadius", wheelRadius);
    v("suspensionAcceleration", suspensionAcceleration);
    v("suspensionDrag", suspensionDrag);
    v("wheelModel", wheelModel);
    v("rotate", rotate);
    v("invertRotation", invertRotation);
    v("turnAngle", turnAngle);
    v("speedSampleTransform", speedSampleTransform);
  }

  void Awake() override;
  void Start() override;
  void Update() override;
  void UpdateWheel();

  float suspensionHeight = 0.5f;
  float wheelRadius = 0.3f;
  float suspensionAcceleration = 10.0f;
  float suspensionDrag = 100.0f;
  Ref<Transform> wheelModel;
  bool rotate = true;
  bool invertRotation = false;
  float turnAngle = 20.0f;
  float suspensionLoad = 0.0f;
  bool isTouchingGround = false;
  float steerAmount = 0.0f;
  Vector3 rayOrigin, rayDirection;
  Vector3 restPosition;
  Ref<Vehicle> vehicle;
  Vector3 acceleration;
  Vector3 touchGroundWorldPoint;
  Ref<Transform> speedSampleTransform;
  // The model's spin about its local z, degrees.
  float spin = 0.0f;
};

}  // namespace fp
