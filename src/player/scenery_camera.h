#pragma once
// The placeholder main camera of a level.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class SceneryCamera : public SingletonComponent<SceneryCamera, SingletonRule::LastWins> {
 public:
  // Match start; empty today.
  virtual void EnableRender() {}
  // When the spectator camera takes over; empty today.
  virtual void DisableCamera() {}
};

}  // namespace fp
