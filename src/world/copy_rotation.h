#pragma once
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Late each frame its world rotation is the target's.
class CopyRotation : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("target", target);
  }
  void LateUpdate() override;

  Ref<Transform> target;
};

}  // namespace fp
