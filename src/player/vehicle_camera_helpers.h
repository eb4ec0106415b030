#pragma once
// Small queries the seat and vehicle cameras share: whether a camera draws, the vehicle a camera
// rides in, and that vehicle's acceleration from frame to frame.
#include "engine/object/component.h"
#include "engine/render/camera.h"
#include "engine/runtime/time.h"
#include "vehicles/vehicle.h"

namespace fp::vehicle_camera {

// The camera on the component's object is there and draws.
inline bool CameraEnabled(const Component& c) {
  const Camera* cam = c.GetComponent<Camera>();
  return cam && cam->isActiveAndEnabled();
}

inline Vehicle* VehicleAbove(const Component& c) { return c.GetComponentInParent<Vehicle>(); }

// The vehicle's acceleration since the last frame, from its velocity.
inline Vector3 Acceleration(Vehicle* v, Vector3& lastVelocity) {
  if (!v) return Vector3::zero();
  const Vector3 now = v->Velocity();
  const float dt = Time::deltaTime();
  const Vector3 a = dt > 0.0f ? (now - lastVelocity) / dt : Vector3::zero();
  lastVelocity = now;
  return a;
}

}  // namespace fp::vehicle_camera
