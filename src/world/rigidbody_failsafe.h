#pragma once
// Guards a vehicle's rigid body: when its position becomes non-finite, the object and everything
// under it are put back at (0, 10, 0) with no rotation, and a warning names the object.
#include "engine/object/component.h"

namespace fp {

class RigidbodyFailsafe : public MonoBehaviour {
 public:
  void FixedUpdate() override;
  // The check itself; true when it had to reset the object.
  bool Check();
};

}  // namespace fp
