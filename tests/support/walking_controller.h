#pragma once
// A soldier's controller for tests that move a soldier by hand: it reports the velocity the test
// sets, stands on the ground and is moving above 0.1 m/s.
#include "actors/actor_controller_defaults.h"
#include "engine/math/vector3.h"

namespace fp::test {

class WalkingController : public ActorControllerDefaults {
 public:
  Vector3 Velocity() override { return velocity; }
  bool IsMoving() override { return velocity.sqrMagnitude() > 0.01f; }
  bool OnGround() override { return true; }
  bool ProjectToGround() override { return true; }
  Vector3 velocity;
};

}  // namespace fp::test
