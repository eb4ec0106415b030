#pragma once
// Draws timed debug lines for scripts; enabled only while a content mod is being tested.
#include "engine/object/component.h"

namespace fp {

class IngameDebugGizmos : public MonoBehaviour {
 public:
  static inline Ref<IngameDebugGizmos> instance;
  void Awake() override {
    if (!instance) instance = this;
  }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
};

}  // namespace fp
