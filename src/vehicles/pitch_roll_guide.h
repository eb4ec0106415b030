#pragma once
// A horizon guide: after every frame's update it takes its parent's yaw alone, level in pitch and
// roll.
#include "engine/object/component.h"

namespace fp {

class PitchRollGuide : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void LateUpdate() override;
};

}  // namespace fp
