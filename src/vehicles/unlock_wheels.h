#pragma once
// Small vehicle components: the countermeasure readiness display, the arcade car's gear lever and a
// list of wheel colliders. (The base of the instruments that follow the driver's input is
// VehicleControl, in vehicle_control.h.)
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/reflect.h"
#include "engine/physics/wheel_collider.h"

namespace fp {

// A list of wheel colliders; it has no behaviour.
class UnlockWheels : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("wheels", wheels);
  }
  std::vector<Ref<WheelCollider>> wheels;
};

}  // namespace fp
