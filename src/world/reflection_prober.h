#pragma once
// The level's reflection probes. Today it renders none: SetupProbes is an empty hook.
#include "core/singleton_component.h"
#include "engine/object/component.h"

namespace fp {

class ReflectionProber : public SingletonComponent<ReflectionProber, SingletonRule::LastWins> {
 public:
  virtual void SetupProbes() {}
};

}  // namespace fp
