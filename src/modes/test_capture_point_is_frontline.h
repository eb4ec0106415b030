#pragma once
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
