#pragma once
#include "core/spring.h"
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Looks along the player's facing from a fixed offset of its parent, bobbing with the vehicle.
class ThirdPersonCameraLook : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("useWorldUpDirection", useWorldUpDirection);
    v("positionBobWeight", positionBobWeight);
  }
  void Awake() override;
  void OnEnable() override { spring.position = spring.velocity = Vector3::zero(); }
  void LateUpdate() override;

  bool useWorldUpDirection = true;
  float positionBobWeight = 1.0f;
  Vector3 offset;
  float bobScale = 0.0f;
  Spring spring{20.0f, 5.0f, Vector3::zero(), Vector3::zero(), 1};
  // The vehicle's velocity last frame, for its acceleration.
  Vector3 lastVelocity;
};

}  // namespace fp
