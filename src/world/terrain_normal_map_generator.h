#pragma once
#include "engine/object/component.h"

namespace fp {

// The same name with a capital M: a component that does nothing (kept so that documents naming it
// load).
class TerrainNormalMapGenerator : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace fp
