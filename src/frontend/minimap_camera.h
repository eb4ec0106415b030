#pragma once
// Renders the level from above into the minimap texture.
#include "engine/object/component.h"

namespace fp {

class MinimapCamera : public MonoBehaviour {
 public:
  static inline Ref<MinimapCamera> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Renders the minimap texture once.
  virtual void Render() {}
};

}  // namespace fp
