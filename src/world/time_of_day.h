#pragma once
// The level's time of day and atmosphere.
#include "engine/object/component.h"

namespace fp {

class TimeOfDay : public MonoBehaviour {
 public:
  // The level's time-of-day component, or none (the game manager clears it in halloween matches).
  static inline Ref<TimeOfDay> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // At match start: night, editor day or scene day atmosphere, ambient and light records, probes.
  virtual void StartGame() {}
  // Switches the level to its night children and atmosphere.
  virtual void ApplyNight() {}
};

}  // namespace fp
