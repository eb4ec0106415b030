#pragma once
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Vehicle;

// Spins a burning vehicle: a random torque (each axis between minTorque and maxTorque, with a
// random sign where the flip is allowed) scaled by the engine's power, while it burns and lives.
class SpinWhenBurning : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("minTorque", minTorque);
    v("maxTorque", maxTorque);
    v("allowFlipX", allowFlipX);
    v("allowFlipY", allowFlipY);
    v("allowFlipZ", allowFlipZ);
  }
  void Awake() override;
  void FixedUpdate() override;

  Vector3 minTorque;
  Vector3 maxTorque;
  bool allowFlipX = false;
  bool allowFlipY = false;
  bool allowFlipZ = false;
  Vector3 spinTorque;
  Ref<Vehicle> vehicle;
};

}  // namespace fp
