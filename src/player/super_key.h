#pragma once
// The debug cheat panel.
#include "engine/object/component.h"

namespace fp {

class SuperKey : public MonoBehaviour {
 public:
  static inline Ref<SuperKey> instance;
  void Awake() override {
    if (!instance) instance = this;
  }
  void OnDestroy() override {
    if (instance.get() == this) instance.reset();
  }

  // True when the panel exists and its no-damage switch is on.
  static bool IsTakeDamage() { return instance && instance->noDamage; }

  bool noDamage = false;

  template <class V>
  void Reflect(V& v) {
    v("noDamage", noDamage);
  }
};

}  // namespace fp
