#pragma once
#include "engine/object/component.h"

namespace fp {

// Marks the game-mode object of a script-driven mode.
class VsGameMode : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
};

}  // namespace fp
