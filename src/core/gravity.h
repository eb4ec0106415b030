#pragma once
// The world's gravity as the game core sets it. The physics service installs `apply` to receive
// every change; until then the value is only kept here.
#include <functional>

#include "engine/math/vector3.h"

namespace fp {

class Gravity {
 public:
  static constexpr Vector3 DEFAULT{0.0f, -9.81f, 0.0f};
  static void Set(const Vector3& g) {
    value = g;
    if (apply) apply(g);
  }
  static Vector3 Get() { return value; }

  static inline Vector3 value = DEFAULT;
  static inline std::function<void(const Vector3&)> apply;
};

}  // namespace fp
