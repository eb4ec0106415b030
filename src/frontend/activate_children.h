#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Activates every direct child when created.
class ActivateChildren : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override;
};

}  // namespace fp
