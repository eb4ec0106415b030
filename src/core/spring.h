#pragma once
// A damped spring pulling a 3D offset back to zero, with the position clamped per axis. Cameras
// read `position` as their shake or sway; stabilised turrets as their lag.
#include "engine/math/vector3.h"

namespace fp {

class Spring {
 public:
  Spring(float stiffness, float drag, const Vector3& min, const Vector3& max, int iterations)
      : stiffness(stiffness), drag(drag), min(min), max(max), iterations(iterations) {}

  void AddVelocity(const Vector3& v) { velocity += v; }
  // Integrates one frame (scaled delta time) in `iterations` sub-steps.
  void Update();
  // The same integration over an explicit frame time.
  void Update(float deltaTime);

  float stiffness;
  float drag;
  Vector3 position = Vector3::zero();
  Vector3 velocity = Vector3::zero();
  Vector3 min;
  Vector3 max;
  int iterations;
};

}  // namespace fp
