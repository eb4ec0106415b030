#pragma once
// The scene's debug-gizmo switch for scripts, found through `instance`: the game manager enables it
// only while a content mod is being tested. It holds no lines and draws nothing itself.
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
