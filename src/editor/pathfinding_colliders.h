// A copy of a template's colliders kept under an editor object, so the navigation scan of a level
// being edited sees the shapes of the placed template.
#pragma once

#include "engine/object/component.h"
#include "engine/object/object.h"

namespace fp {

class GameObject;

class PathfindingColliders : public MonoBehaviour {
 public:
  template <class V>
  void Reflect(V& v) {
    v("container", container);
  }

  // The object holding the copied colliders, or none.
  Ref<GameObject> container;

  // Replaces the copy: the template instanced under this object with only its transforms and the
  // collider kinds of selection copies (box, mesh, capsule, sphere, wheel), not pruned, made
  // non-static, named "Pathfinding colliders", at zero local position, no rotation and unit scale.
  GameObject* CopyColliders(const GameObject& prefab);
  // Destroys the copy, if any, and forgets it.
  void ClearColliders();
};

}  // namespace fp
