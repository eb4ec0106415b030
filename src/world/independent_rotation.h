#pragma once
#include <utility>
#include <vector>

#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "vehicles/seat.h"

namespace fp {

// Keeps a world heading while its parent turns: it holds its flattened forward direction and
// looks along it about the parent's up direction. Bound to a seat it holds only while the seat
// is taken (from the moment it is taken); without a seat it holds from creation.
class IndependentRotation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("onlyWhenSeatTaken", onlyWhenSeatTaken);
  }
  void Awake() override;
  void LateUpdate() override;
  // Stops holding: the rotation follows the parent again.
  void Deactivate() { isHolding = false; }

  Vector3 heldForward;
  bool isHolding = false;
  Ref<Seat> onlyWhenSeatTaken;

 private:
  void Hold();
};

}  // namespace fp
