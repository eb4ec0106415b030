#pragma once
// Rebinds the skinned mesh on its object to the bones of another skeleton by bone name: each bone
// is looked up under the object's parent when the component is enabled. One bone that cannot be
// matched leaves the renderer as it was.
#include <string_view>

#include "engine/object/component.h"

namespace fp {

class Transform;

class ChangeSkinnedBoneHeirarchy : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V&) {}

  void OnEnable() override;
  // The child (or child path) of that name, else the first match in each child's subtree in
  // child order, depth first; null when there is none.
  static Transform* FindDeepChild(Transform* parent, std::string_view name);
};

}  // namespace fp
