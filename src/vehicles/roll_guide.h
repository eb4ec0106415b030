#pragma once
// A horizon guide: after every frame's update RollGuide takes its parent's pitch and yaw with no
// roll.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class RollGuide : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void LateUpdate() override;
};

}  // namespace fp
