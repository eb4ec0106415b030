#pragma once
// Renders the level from above into the minimap texture.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class MinimapCamera : public SingletonComponent<MinimapCamera> {
 public:
  // Renders the minimap texture once.
  virtual void Render() {}
};

}  // namespace fp
