#pragma once
// A marker that gives a level its own gravity at match start.
#include "engine/math/vector3.h"
#include "engine/object/component.h"

namespace fp {

class LevelGravity : public MonoBehaviour {
 public:
  Vector3 gravity{0.0f, -9.81f, 0.0f};

  template <class V>
  void Reflect(V& v) {
    v("gravity", gravity);
  }
};

}  // namespace fp
