#pragma once
// A cockpit's flight path marker: after every frame's update it turns, at most TURN_RATE degrees
// per second, to look along the velocity of the rigid body above it (with the body's up as up), or
// back to its parent's rotation while the body moves at MIN_SPEED or slower.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Rigidbody;

class HeadingGuide : public MonoBehaviour {
 public:
  static constexpr float TURN_RATE = 200.0f;
  static constexpr float MIN_SPEED = 0.2f;

  template <class V>
  void Reflect(V&) {}

  void Awake() override;
  void LateUpdate() override;

  Ref<Rigidbody> body;
};

}  // namespace fp
