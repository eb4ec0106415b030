#pragma once
// Base of the cockpit parts that follow the driver's input (the joystick and the control
// surfaces): which kind of vehicle input they read.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class VehicleControl : public MonoBehaviour {
 public:
  enum class VehicleInput { Car = 0, Helicopter = 1, Plane = 2 };

  template <class V>
  void Reflect(V& v) {
    v("vehicleInputType", vehicleInputType);
  }

  VehicleInput vehicleInputType = VehicleInput::Car;
};

FP_REFLECT_ENUM(VehicleControl::VehicleInput, Car, Helicopter, Plane)

}  // namespace fp
