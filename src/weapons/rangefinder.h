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

class Rangefinder : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("rangeText", rangeText);
    v("noReadingText", noReadingText);
    v("maxDistance", maxDistance);
    v("samplesPerSecond", samplesPerSecond);
  }
  void Awake() override;
  void Update() override;
  // Reads the distance ahead into the text and restarts the sample timer.
  void Sample();

  Ref<Text> rangeText;
  std::string noReadingText = "-";
  float maxDistance = 1000.0f;
  float samplesPerSecond = 2.0f;
  TimedAction sampleAction;
};

}  // namespace fp
