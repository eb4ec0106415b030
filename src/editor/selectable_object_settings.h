#pragma once
#include "engine/object/component.h"

namespace fp {

// Placed on an object template to steer its selection copy: mesh colliders made from its meshes,
// and its own colliders left out (stripped) or kept.
class SelectableObjectSettings : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("addMeshColliders", addMeshColliders);
    v("stripColliders", stripColliders);
  }
  bool addMeshColliders = true;
  bool stripColliders = true;
};

}  // namespace fp
