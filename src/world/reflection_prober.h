#pragma once
// Renders the level's normal and night-vision reflection probes.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class ReflectionProber : public SingletonComponent<ReflectionProber> {
 public:
  virtual void SetupProbes() {}
};

}  // namespace fp
