#pragma once
// The cockpit stick: every frame it moves towards the driver's (roll, pitch) airplane input at
// most moveSpeed per second and leans by up to maxAngle degrees, smoothed over ANGLE_SAMPLES
// frames. A helicopter stick rolls about its Z; the other kinds turn about their Y.
#include "core/mean_filter.h"
#include "engine/math/vector2.h"
#include "vehicles/vehicle_control.h"

namespace fp {

class Seat;

class Joystick : public VehicleControl {
 public:
  static constexpr int ANGLE_SAMPLES = 10;

  template <class V>
  void Reflect(V& v) {
    VehicleControl::Reflect(v);
    v("driverSeat", driverSeat);
    v("maxAngle", maxAngle);
    v("moveSpeed", moveSpeed);
  }

  void Update() override;

  Ref<Seat> driverSeat;
  float maxAngle = 20.0f;
  float moveSpeed = 5.0f;
  Vector2 stickPosition;
  MeanFilterVector3 angleFilter{ANGLE_SAMPLES};
};

}  // namespace fp
