#pragma once
#include <utility>
#include <vector>

#include "core/timed_action.h"
#include "engine/object/component.h"

namespace fp {

// Destroys its object once `lifetime` seconds have passed since it started.
class Lifetime : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("lifetime", lifetime);
  }
  void Start() override;
  void Update() override;

  float lifetime = 1.0f;
  TimedAction lifeTimer;
};

}  // namespace fp
