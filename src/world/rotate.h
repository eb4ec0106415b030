#pragma once
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

// Spins about its own local axes at `speed` degrees per second, each axis offset once by a
// random amount within randomSpeedOffset.
class Rotate : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("speed", speed);
    v("randomSpeedOffset", randomSpeedOffset);
  }
  void Awake() override;
  void Update() override;

  Vector3 speed;
  Vector3 randomSpeedOffset;
  Vector3 actualSpeed;
};

}  // namespace fp
