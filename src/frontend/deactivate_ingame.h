#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Deactivates its own object when created.
class DeactivateIngame : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}
  void Awake() override { gameObject()->SetActive(false); }
};

}  // namespace fp
