#pragma once
// A scenery rotor prop spinning at a fixed rate.
#include "engine/object/component.h"

namespace fp {

class SplashRotor : public MonoBehaviour {
 public:
  static constexpr float SPIN_RATE = 1000.0f;

  template <class V>
  void Reflect(V&) {}
  void LateUpdate() override;
};

}  // namespace fp
