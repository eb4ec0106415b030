/*
 * Turns the vehicle's motion into texture scrolling.
 */
#include "world/uv_vehicle_track_scroll.h"

#include "engine/runtime/time.h"
#include "vehicles/vehicle.h"

namespace fp {

void UvVehicleTrackScroll::Awake() {
  UvOffset::Awake();
  vehicle = GetComponentInParent<Vehicle>();
}

void UvVehicleTrackScroll::Update() {
  const Vehicle* v = vehicle.get();
  if (!v) return;
  // At 10 units/s along the axis, a 0.02 s frame adds 0.2 x offsetPerSpeed.
  IncrementOffset(offsetPerSpeed * (Vector3::Dot(v->LocalVelocity(), speedAxis) * Time::deltaTime()));
}

}  // namespace fp
