#pragma once
// Horizon guides. After every frame's update RollGuide takes its parent's pitch and yaw with no
// roll; PitchRollGuide takes its parent's yaw alone, level in pitch and roll.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class RollGuide : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void LateUpdate() override;
};

class PitchRollGuide : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void LateUpdate() override;
};

}  // namespace fp
