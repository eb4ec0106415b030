#pragma once
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/physics/rigidbody.h"

namespace fp {

// Adds `force` to its rigid body every physics step, as an acceleration.
class ConstantForce : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("force", force);
  }
  void Awake() override;
  void FixedUpdate() override;

  Ref<Rigidbody> rigidbody;
  Vector3 force;
};

}  // namespace fp
