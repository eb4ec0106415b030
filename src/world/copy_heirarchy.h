#pragma once
#include <utility>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace fp {

// Mirrors a target hierarchy: its root takes the target root's world pose, and every child
// (paired index by index, as far as both have children) its partner's local pose.
class CopyHeirarchy : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("targetRoot", targetRoot);
  }
  void Awake() override;
  void LateUpdate() override;

  Ref<Transform> targetRoot;
  std::vector<std::pair<Ref<Transform>, Ref<Transform>>> map;

 private:
  void Pair(Transform* own, Transform* target);
};

}  // namespace fp
