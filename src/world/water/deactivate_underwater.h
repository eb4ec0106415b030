#pragma once
#include <memory>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Keeps its object active only where it starts in water (or, with invert, only out of water).
class DeactivateUnderwater : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("invert", invert);
  }
  void Start() override;

  bool invert = false;
};

}  // namespace fp
