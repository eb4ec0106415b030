#pragma once
// The placeholder main camera of a level.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class SceneryCamera : public SingletonComponent<SceneryCamera> {
 public:
  // Restores the saved culling mask and skybox clearing at match start.
  virtual void EnableRender() {}
  // Disables its camera (the spectator camera takes over).
  virtual void DisableCamera() {}
};

}  // namespace fp
