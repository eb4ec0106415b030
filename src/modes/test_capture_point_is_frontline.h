#pragma once
// Three small development tools for trying a level: a key that drops a copy of a template at the
// tool's place, a check that logs whether the capture point on its object is on the front line,
// and a pair of sample objectives (one on the tool itself, one on the second soldier's chest).
#include "engine/object/component.h"

namespace fp {

// 1 s after it starts, logs "Is frontline? True" or "False" for the capture point on its object.
class TestCapturePointIsFrontline : public MonoBehaviour {
 public:
  static constexpr const char* MESSAGE = "Is frontline? ";
  template <class V>
  void Reflect(V&) {}
  void Start() override;
};

}  // namespace fp
