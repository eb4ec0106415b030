#pragma once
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
