#pragma once
// WireGuidedMissile: flies along the launcher's current muzzle direction, pulled back onto that
// line, until it has flown controlLossDistance; then it flies on ballistically. Made per shot.
#include "core/timed_action.h"
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "weapons/rocket.h"

namespace fp {

class WireGuidedMissile : public Rocket {
 public:
  template <class V>
  void Reflect(V& v) {
    Rocket::Reflect(v);
    v("correctionGain", correctionGain);
    v("maxCorrection", maxCorrection);
    v("controlLossDistance", controlLossDistance);
  }

  void StartTravelling() override;
  void TravelStep() override;

  Vector3 travelDirection;
  Ref<Transform> muzzle;
  float correctionGain = 0.002f;
  float maxCorrection = 0.05f;
  float controlLossDistance = 400.0f;
};

}  // namespace fp
