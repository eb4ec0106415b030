#pragma once
// Guards a rigid body: when its position becomes non-finite, the object and everything under it
// are put back at (0, 10, 0) with no rotation and at rest, and a warning names the object. The
// colliders that were on are switched off during the move and on again after it.
#include "engine/object/component.h"

namespace fp {

class Rigidbody;

class RigidbodyFailsafe : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  void Awake() override;
  void FixedUpdate() override;
  // The check itself; true when it had to reset the object.
  bool Check();

  Ref<Rigidbody> rigidbody;
};

}  // namespace fp
