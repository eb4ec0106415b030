#pragma once
// Small vehicle components: the countermeasure readiness display, the arcade car's gear lever and a
// list of wheel colliders. (The base of the instruments that follow the driver's input is
// VehicleControl, in vehicle_control.h.)
#include <string>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"

namespace fp {

class ArcadeCar;

class Shifter : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("shiftForwardRotation", shiftForwardRotation);
    v("shiftSpeed", shiftSpeed);
  }
  void Awake() override;
  void Update() override;

  Vector3 shiftForwardRotation{30.0f, 0.0f, 0.0f};
  float shiftSpeed = 5.0f;
  Vector3 startAngles;
  float forwardAmount = 0.0f;
  Ref<ArcadeCar> car;
};

}  // namespace fp
