#pragma once
// Renders the level's normal and night-vision reflection probes.
#include "engine/object/component.h"

namespace fp {

class ReflectionProber : public MonoBehaviour {
 public:
  static inline Ref<ReflectionProber> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  virtual void SetupProbes() {}
};

}  // namespace fp
