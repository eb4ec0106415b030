#pragma once
// A box in which bot drivers slow down: the unit box of the object's transform (each local axis
// strictly between -0.5 and 0.5). It joins the actor registry's zone list 0.1 s after it starts,
// and the drivers inside take the lowest multiplier of the zones they are in.
#include "engine/math/vector3.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class SpeedLimitZone : public MonoBehaviour {
 public:
  static constexpr float REGISTER_DELAY = 0.1f;

  template <class V>
  void Reflect(V& v) {
    v("speedMultiplier", speedMultiplier);
  }

  void Awake() override;
  void Start() override;
  bool IsInside(const Vector3& point) const;

  float speedMultiplier = 0.5f;
};

}  // namespace fp
