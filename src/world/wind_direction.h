#pragma once
// A wandering wind direction: the object's rotation swings around the rotation it was made with,
// by an offset (degrees) driven by a random acceleration that changes every few seconds.
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector2.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class WindDirection : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("maxOffset", maxOffset);
    v("acceleration", acceleration);
    v("drag", drag);
    v("minChangeTime", minChangeTime);
    v("maxChangeTime", maxChangeTime);
  }

  Quaternion baseRotation = Quaternion::identity();
  Vector2 maxOffset{20.0f, 50.0f};
  float acceleration = 100.0f;
  float drag = 5.0f;
  float minChangeTime = 0.5f;
  float maxChangeTime = 5.0f;
  Vector2 offset{0.0f, 0.0f};
  Vector2 offsetVelocity{0.0f, 0.0f};
  Vector2 offsetAcceleration{0.0f, 0.0f};
  float nextChangeTime = 0.0f;
  // The wind's own random stream: it leaves the game's shared stream (and so the course of a
  // match) alone.
  RandomGenerator random{0x5eedu};

  void Awake() override;
  void Update() override;
  // One step of dt seconds at game time `now`.
  void Step(float now, float dt);
};

}  // namespace fp
