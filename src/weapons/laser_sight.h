#pragma once
// Sighting components on weapon templates: the laser sight (a beam and a dot where it meets
// something, on while its user is alert and not sprinting), the rangefinder read-out (sampled a
// few times a second) and the fading marker of the binoculars.
#include <memory>
#include <string>

#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "weapons/weapon.h"

namespace fp {

class LaserSight : public MonoBehaviour {
 public:
  static constexpr float RAY_LENGTH = 500.0f;
  // Every layer but 2, 11, 15, 18, 22 and 23.
  static constexpr int HIT_MASK = ~((1 << 2) | (1 << 11) | (1 << 15) | (1 << 18) | (1 << 22) | (1 << 23));

  template <class V>
  void Reflect(V& v) {
    v("rayBackwardsOffset", rayBackwardsOffset);
    v("maxBeamLength", maxBeamLength);
    v("dotScaleGainPerMeter", dotScaleGainPerMeter);
    v("aiUserDotScaleMultiplier", aiUserDotScaleMultiplier);
    v("beamTransform", beamTransform);
    v("dotObject", dotObject);
    v("forceOn", forceOn);
  }
  void Start() override;
  void LateUpdate() override;
  bool IsOn() const;

  float rayBackwardsOffset = 0.0f;
  float maxBeamLength = 10.0f;
  float dotScaleGainPerMeter = 0.05f;
  float aiUserDotScaleMultiplier = 1.5f;
  Ref<Transform> beamTransform;
  Ref<GameObject> dotObject;
  bool forceOn = false;
  Ref<Weapon> weapon;
};

}  // namespace fp
