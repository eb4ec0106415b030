#pragma once
#include <utility>
#include <vector>

#include "engine/object/component.h"

namespace fp {

// Re-parents its object onto a transform with a zero local pose and unit scale; for animation
// events and interface bindings.
class MoveToAndSetParent : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("targets", targets);
  }
  void MoveTo(Transform* t);
  // Out-of-range indices do nothing.
  void MoveToTargetIndex(int i);

  std::vector<Ref<Transform>> targets;
};

}  // namespace fp
