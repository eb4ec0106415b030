#pragma once
// Small components that move, push, spin or ground their own object: placed on object templates
// and scene objects (vehicles, props, effects). Each acts on its own object only; forces are
// accelerations, independent of mass.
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
