#pragma once
#include "core/timed_action.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "world/material_target.h"

namespace fp {

// A light that blinks: off for offTime, on for onTime, and so on; the target slot's emission
// colour shows the state (onColor or offColor).
class EmissionBlink : public MonoBehaviour {
 public:
  static inline int EMISSION_COLOR_ID = -1;

  template <class V>
  void Reflect(V& v) {
    v("target", target);
    v("onColor", onColor);
    v("offColor", offColor);
    v("onTime", onTime);
    v("offTime", offTime);
  }

  MaterialTarget target;
  Color onColor = Color::white();
  Color offColor = Color::black();
  float onTime = 1.0f;
  float offTime = 1.0f;
  TimedAction blinkTimer{1.0f};
  bool isOn = false;

  void Start() override;
  void Update() override;
  void SetState(bool on);

 private:
  void ShowState();
};

}  // namespace fp
