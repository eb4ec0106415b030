#pragma once
// A flap, aileron or rudder: after every frame's update it deflects towards the seat occupant's
// airplane input weighted by `input` (yaw, throttle, roll, pitch), at most `turnSpeed` per second,
// and turns from its rest angles by `rotation` degrees per unit of deflection.
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "vehicles/vehicle_control.h"

namespace fp {

class Seat;

class ControlSurface : public VehicleControl {
 public:
  template <class V>
  void Reflect(V& v) {
    VehicleControl::Reflect(v);
    v("seat", seat);
    v("input", input);
    v("rotation", rotation);
    v("turnSpeed", turnSpeed);
  }

  void Awake() override;
  void LateUpdate() override;

  Ref<Seat> seat;
  Vector4 input;
  Vector3 rotation;
  float turnSpeed = 4.0f;
  float deflection = 0.0f;
  Vector3 restAngles;
};

}  // namespace fp
