#pragma once
// The placeholder main camera of a level.
#include "engine/object/component.h"

namespace fp {

class SceneryCamera : public MonoBehaviour {
 public:
  static inline Ref<SceneryCamera> instance;
  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }
  // Restores the saved culling mask and skybox clearing at match start.
  virtual void EnableRender() {}
  // Disables its camera (the spectator camera takes over).
  virtual void DisableCamera() {}
};

}  // namespace fp
