#pragma once
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

class Transform;

// Holds the first-person weapon parent for a test scene; does nothing else.
class TestDisableFpsPlayerHand : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("weaponParent", weaponParent);
  }
  Ref<Transform> weaponParent;
};

}  // namespace fp
