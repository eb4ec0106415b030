#pragma once
// The minimap camera. Today it renders nothing: Render is an empty hook.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class MinimapCamera : public SingletonComponent<MinimapCamera, SingletonRule::LastWins> {
 public:
  // Empty today.
  virtual void Render() {}
};

}  // namespace fp
