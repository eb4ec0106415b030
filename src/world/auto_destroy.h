#pragma once
// Destroys its object `duration` seconds after it starts.
#include "engine/object/component.h"

namespace fp {

class AutoDestroy : public MonoBehaviour {
 public:
  void Start() override { Object::Destroy(gameObject(), duration); }
  float duration = 10.0f;

  template <class V>
  void Reflect(V& v) {
    v("duration", duration);
  }
};

}  // namespace fp
