#pragma once
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

// Sways the object about where it started: magnitude x (sin 31ft, sin 83ft, sin 23ft), t the game
// time.
class CameraSway : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("magnitude", magnitude);
    v("frequency", frequency);
  }
  void Start() override { startPosition = transform()->position(); }
  void Update() override;
  static Vector3 SwayOffset(float magnitude, float frequency, float time);

  float magnitude = 0.1f;
  float frequency = 0.001f;
  Vector3 startPosition;
};

}  // namespace fp
