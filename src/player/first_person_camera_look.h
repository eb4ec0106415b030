/*
 * Holds the tuning and spring state of a camera that borrows the player's view. Awake must run
 * before LateUpdate, since it stores the rest position and sets the spring's limits.
 */
#pragma once
#include "core/spring.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Takes the player's first-person view, its head bobbing against the vehicle's acceleration.
class FirstPersonCameraLook : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("maxHeadBobOffset", maxHeadBobOffset);
    v("headBobPositionWeight", headBobPositionWeight);
    v("headBobRecoilKickWeight", headBobRecoilKickWeight);
  }
  void Awake() override;
  // Starts from rest, so a bob from the last use does not carry on.
  void OnEnable() override { spring.position = spring.velocity = Vector3::zero(); }
  void LateUpdate() override;

  float maxHeadBobOffset = 0.3f;
  float headBobPositionWeight = 0.4f;
  float headBobRecoilKickWeight = 1.0f;
  Vector3 restPosition;
  // Awake replaces this with limits taken from maxHeadBobOffset.
  Spring spring{50.0f, 5.0f, Vector3::zero(), Vector3::zero(), 2};
  Vector3 lastVelocity;
};

}  // namespace fp
